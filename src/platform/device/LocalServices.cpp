#include "platform/device/LocalServices.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/device/BrowserOutbox.h"
#include "platform/device/FileOutbox.h"
#include "platform/device/MemoryOutbox.h"
#include "platform/device/SocialClient.h"
#include "platform/storage/BrowserPreferences.h"
#include "platform/storage/BrowserStorage.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FilePreferences.h"
#include "platform/storage/Preferences.h"

namespace mt {

bool LocalServices::UseDataFolder(const std::string& folder) {
    std::string error;
    if (!DataFolder::Ensure(folder, error)) {
        Log::Error("data folder: " + error + "; progress will not be kept after this run");
        UseMemory();
        return false;
    }
    Preferences::Use(std::make_unique<FilePreferences>(folder));
    AnalyticsClient::Use(std::make_unique<FileOutbox>(folder + "/" + kAnalyticsOutbox));
    SocialClient::Use(std::make_unique<FileOutbox>(folder + "/" + kSocialOutbox));
    return true;
}

bool LocalServices::UseBrowserStorage() {
    if (!BrowserStorage::Available()) {
        Log::Error("localStorage is not available; progress will not be kept after this visit");
        UseMemory();
        return false;
    }
    Preferences::Use(std::make_unique<BrowserPreferences>());
    AnalyticsClient::Use(std::make_unique<BrowserOutbox>(kBrowserAnalyticsKey));
    SocialClient::Use(std::make_unique<BrowserOutbox>(kBrowserSocialKey));
    return true;
}

void LocalServices::UseMemory() {
    Preferences::UseMemory();
    AnalyticsClient::Use(std::make_unique<MemoryOutbox>());
    SocialClient::Use(std::make_unique<MemoryOutbox>());
}

}  // namespace mt
