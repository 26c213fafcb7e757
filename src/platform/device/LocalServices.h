#pragma once
// Points the stored preferences and the outside-service clients at where this build keeps the
// player's things: the data folder (native), the browser's storage (web), or memory (tests).
#include <string>

namespace mt {

class LocalServices {
public:
    static constexpr const char* kAnalyticsOutbox = "analytics.jsonl";
    static constexpr const char* kSocialOutbox = "social.jsonl";
    static constexpr const char* kBrowserAnalyticsKey = "merge-trail/analytics.jsonl";
    static constexpr const char* kBrowserSocialKey = "merge-trail/social.jsonl";

    // Creates the folder if needed. False (with one error line) when it cannot be used; the
    // game then runs with everything in memory.
    static bool UseDataFolder(const std::string& folder);
    // False (with one error line) when the page has no usable localStorage; memory then.
    static bool UseBrowserStorage();
    static void UseMemory();
};

}  // namespace mt
