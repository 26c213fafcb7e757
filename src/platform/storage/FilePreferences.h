#pragma once
// Preferences in one file in the player's data folder. A save writes a temporary file beside
// it, flushes it to disk, renames it over the old one and flushes the folder, so a crash or a
// power cut at any moment leaves the old or the new file, never a torn one.
#include "platform/storage/PreferencesBackend.h"

namespace mt {

class FilePreferences : public PreferencesBackend {
public:
    static constexpr const char* kFileName = "preferences.json";

    // The folder must exist. Temporary files left by a save that was cut short are removed.
    explicit FilePreferences(std::string folder);

    StoredText Read() override;
    bool Write(std::string_view text, std::string& error) override;
    std::optional<std::string> SetAside() override;
    std::string Describe() const override { return _path; }

    const std::string& path() const { return _path; }

private:
    void RemoveStaleTemporaries() const;

    std::string _folder;
    std::string _path;
};

}  // namespace mt
