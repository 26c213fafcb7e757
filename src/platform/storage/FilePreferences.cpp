#include "platform/storage/FilePreferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/core/CappedJson.h"

namespace mt {
namespace {

// Temporary files start with this, so a folder listing tells them from the real file.
constexpr const char* kTempPrefix = ".preferences.json.";

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; some file systems cannot sync a folder, which is harmless.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts);
    return buf;
}

}  // namespace

FilePreferences::FilePreferences(std::string folder)
    : _folder(std::move(folder)), _path(_folder + "/" + kFileName) {}

void FilePreferences::RemoveStaleTemporaries() const {
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kTempPrefix, 0) == 0) stale.push_back(it->path());
    }
    for (const auto& p : stale) std::filesystem::remove(p, ec);
}

FilePreferences::~FilePreferences() {
    if (_lockFd >= 0) ::close(_lockFd);
}

// Taken at the first read rather than in the constructor: a store replacing its backend builds
// the new one before it lets the old one (and its lock) go.
void FilePreferences::TakeLock() {
    if (_lockFd >= 0 || !_lockError.empty()) return;
    // The lock is on the folder itself, so it leaves no file behind, and the system lets it
    // go when the game ends in any way.
    const int fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // no folder: the saves will say so
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) _lockError = "another copy of the game is using " + _folder;
        ::close(fd);
        return;
    }
    _lockFd = fd;
    // Only the folder's owner may clear them: another game's could be a save under way.
    RemoveStaleTemporaries();
}

StoredText FilePreferences::Read() {
    TakeLock();
    struct stat st{};
    if (::stat(_path.c_str(), &st) != 0 && errno == ENOENT) return {};
    std::string text, error;
    if (!CappedJson::ReadFile(_path, kMaxBytes, text, error)) {
        // The store names the file itself.
        const std::string prefix = _path + ": ";
        if (error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
        return {StoredText::State::Unreadable, {}, error};
    }
    return {StoredText::State::Present, std::move(text), {}};
}

bool FilePreferences::Write(std::string_view text, std::string& error) {
    if (!_lockError.empty()) {
        error = _lockError;
        return false;
    }
    std::string temp = _folder + "/" + kTempPrefix + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot create a temporary file in " + _folder + ": " + ErrnoText();
        return false;
    }
    // Keep the file readable by its owner only, like the folder it lives in.
    ::fchmod(fd, 0600);
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string writeError = written ? std::string() : ErrnoText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = "cannot write " + temp + ": " + (written ? ErrnoText() : writeError);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), _path.c_str()) != 0) {
        error = "cannot replace " + _path + ": " + ErrnoText();
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(_folder);
    return true;
}

std::optional<std::string> FilePreferences::SetAside() {
    const std::string base = _path + ".bad-" + Timestamp();
    std::string target = base;
    struct stat st{};
    for (int n = 2; ::stat(target.c_str(), &st) == 0; ++n) target = base + "-" + std::to_string(n);
    if (::rename(_path.c_str(), target.c_str()) != 0) return std::nullopt;
    SyncFolder(_folder);
    return target;
}

}  // namespace mt
