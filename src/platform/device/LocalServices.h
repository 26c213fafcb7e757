#pragma once
// Points the stored preferences and the outside-service clients at where this build keeps the
// player's things: the data folder (native), the browser's storage (web), or memory (tests).
#include <functional>
#include <memory>
#include <string>

#include "platform/device/Outbox.h"
#include "platform/storage/PreferencesBackend.h"

namespace mt {

class LocalServices {
public:
    // Optional stand-ins between the game and the store or outbox chosen (the sim records
    // what is written through them); each is given the real one and returns the one to use.
    struct Wrappers {
        std::function<std::unique_ptr<PreferencesBackend>(std::unique_ptr<PreferencesBackend>)> preferences;
        std::function<std::unique_ptr<Outbox>(std::unique_ptr<Outbox>)> analytics;
    };

    static constexpr const char* kAnalyticsOutbox = "analytics.jsonl";
    static constexpr const char* kSocialOutbox = "social.jsonl";
    static constexpr const char* kBrowserAnalyticsKey = "merge-trail/analytics.jsonl";
    static constexpr const char* kBrowserSocialKey = "merge-trail/social.jsonl";

    // Creates the folder if needed. False (with one error line) when it cannot be used; the
    // game then runs with everything in memory.
    static bool UseDataFolder(const std::string& folder, const Wrappers& wrap = {});
    // False (with one error line) when the page has no usable localStorage; memory then.
    static bool UseBrowserStorage(const Wrappers& wrap = {});
    static void UseMemory(const Wrappers& wrap = {});
};

}  // namespace mt
