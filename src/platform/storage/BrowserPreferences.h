#pragma once
// Preferences in the browser's localStorage, the whole document under one key, so a save
// replaces it in one step.
#include "platform/storage/PreferencesBackend.h"

namespace mt {

class BrowserPreferences : public PreferencesBackend {
public:
    static constexpr const char* kKey = "merge-trail/preferences";

    StoredText Read() override;
    bool Write(std::string_view text, std::string& error) override;
    std::optional<std::string> SetAside() override;
    std::string Describe() const override { return std::string("localStorage \"") + kKey + "\""; }
};

}  // namespace mt
