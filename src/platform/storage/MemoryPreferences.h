#pragma once
// Preferences kept in memory only: for tests and headless runs that must leave nothing behind.
#include "platform/storage/PreferencesBackend.h"

namespace mt {

class MemoryPreferences : public PreferencesBackend {
public:
    MemoryPreferences() = default;
    explicit MemoryPreferences(std::string initialText) : _text(std::move(initialText)), _present(true) {}

    StoredText Read() override;
    bool Write(std::string_view text, std::string& error) override;
    std::optional<std::string> SetAside() override;
    std::string Describe() const override { return "preferences in memory"; }

    const std::string& text() const { return _text; }
    const std::string& setAsideText() const { return _setAside; }
    int writeCount() const { return _writes; }

private:
    std::string _text;
    std::string _setAside;
    bool _present = false;
    int _writes = 0;
};

}  // namespace mt
