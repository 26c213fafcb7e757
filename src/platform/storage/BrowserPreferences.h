#pragma once
// Preferences in the browser's localStorage, the whole document under one key, so a save
// replaces it in one step. Two tabs share that key: a tab saves only while the stored document
// is still the one it last read or wrote, so it never overwrites progress another tab made.
#include "platform/storage/PreferencesBackend.h"

namespace mt {

class BrowserPreferences : public PreferencesBackend {
public:
    static constexpr const char* kKey = "merge-trail/preferences";

    StoredText Read() override;
    bool Write(std::string_view text, std::string& error) override;
    std::optional<std::string> SetAside() override;
    std::string Describe() const override { return std::string("localStorage \"") + kKey + "\""; }

private:
    std::optional<std::string> _known;  // the document as this tab last read or wrote it
    bool _overtaken = false;            // another tab has saved since
};

}  // namespace mt
