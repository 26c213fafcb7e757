#pragma once
// Preferences in one file in the player's data folder. A save writes a temporary file beside
// it, flushes it to disk, renames it over the old one and flushes the folder, so a crash or a
// power cut at any moment leaves the old or the new file, never a torn one.
//
// Only a regular file of at most kMaxBytes is read, without blocking (a FIFO or a device in its
// place is reported as unreadable). One game at a time writes a folder: the first holds a lock
// on the folder, and a second one reads the progress but never writes over it.
#include "platform/storage/PreferencesBackend.h"

namespace mt {

class FilePreferences : public PreferencesBackend {
public:
    static constexpr const char* kFileName = "preferences.json";

    // The folder must exist. Temporary files left by a save that was cut short are removed.
    explicit FilePreferences(std::string folder);
    ~FilePreferences() override;
    FilePreferences(const FilePreferences&) = delete;
    FilePreferences& operator=(const FilePreferences&) = delete;

    static constexpr size_t kMaxBytes = 1024 * 1024;

    StoredText Read() override;
    bool Write(std::string_view text, std::string& error) override;
    std::optional<std::string> SetAside() override;
    std::string Describe() const override { return _path; }
    std::string WriteRefusal() const override { return _lockError; }

    const std::string& path() const { return _path; }

private:
    void RemoveStaleTemporaries() const;
    void TakeLock();

    std::string _folder;
    std::string _path;
    int _lockFd = -1;
    std::string _lockError;  // set when another game holds the folder
};

}  // namespace mt
