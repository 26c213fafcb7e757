#include "platform/storage/FilePreferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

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
    : _folder(std::move(folder)), _path(_folder + "/" + kFileName) {
    RemoveStaleTemporaries();
}

void FilePreferences::RemoveStaleTemporaries() const {
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kTempPrefix, 0) == 0) stale.push_back(it->path());
    }
    for (const auto& p : stale) std::filesystem::remove(p, ec);
}

StoredText FilePreferences::Read() {
    const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return {StoredText::State::Unreadable, {}, ErrnoText()};
    }
    StoredText result{StoredText::State::Present, {}, {}};
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            result = {StoredText::State::Unreadable, {}, ErrnoText()};
            break;
        }
        if (n == 0) break;
        result.text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return result;
}

bool FilePreferences::Write(std::string_view text, std::string& error) {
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
