/*
 * Chooses where preferences, analytics and social records are kept: a data folder, browser storage
 * or memory. Each entry point builds a matching set of three backends and passes it to Install,
 * which hands each one to its client. If the folder or localStorage cannot be used, the memory set
 * goes in and the result is false, so the clients get backends either way.
 */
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
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/Preferences.h"

namespace mt {
namespace {

void Install(std::unique_ptr<PreferencesBackend> preferences, std::unique_ptr<Outbox> analytics,
             std::unique_ptr<Outbox> social, const LocalServices::Wrappers& wrap) {
    // An empty wrapper leaves its backend as built. A set one takes ownership and returns the
    // backend to install, so it can enclose the original. The social outbox is installed
    // unwrapped.
    if (wrap.preferences) preferences = wrap.preferences(std::move(preferences));
    if (wrap.analytics) analytics = wrap.analytics(std::move(analytics));
    Preferences::Use(std::move(preferences));
    AnalyticsClient::Use(std::move(analytics));
    SocialClient::Use(std::move(social));
}

}  // namespace

bool LocalServices::UseDataFolder(const std::string& folder, const Wrappers& wrap) {
    std::string error;
    // Checked before any file backend is built, so none is made for a folder that failed.
    if (!DataFolder::Ensure(folder, error)) {
        Log::Error("data folder: " + error + "; progress will not be kept after this run");
        UseMemory(wrap);
        return false;
    }
    Install(std::make_unique<FilePreferences>(folder), std::make_unique<FileOutbox>(folder + "/" + kAnalyticsOutbox),
            std::make_unique<FileOutbox>(folder + "/" + kSocialOutbox), wrap);
    return true;
}

bool LocalServices::UseBrowserStorage(const Wrappers& wrap) {
    if (!BrowserStorage::Available()) {
        Log::Error("localStorage is not available; progress will not be kept after this visit");
        // The fallback gets the same wrappers, so they apply whichever storage is chosen.
        UseMemory(wrap);
        return false;
    }
    Install(std::make_unique<BrowserPreferences>(), std::make_unique<BrowserOutbox>(kBrowserAnalyticsKey),
            std::make_unique<BrowserOutbox>(kBrowserSocialKey), wrap);
    return true;
}

void LocalServices::UseMemory(const Wrappers& wrap) {
    Install(std::make_unique<MemoryPreferences>(), std::make_unique<MemoryOutbox>(), std::make_unique<MemoryOutbox>(),
            wrap);
}

}  // namespace mt
