#include "platform/device/FileOutbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mt {
namespace {

// Writes all of text at the end; false (errno set) when the file took less.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool FileOutbox::Append(std::string_view record, std::string& error) {
    // O_NONBLOCK: a FIFO in the outbox's place must not hold the game up; it is refused below.
    const int fd = ::open(_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        error = errno == ELOOP ? _path + " is a symbolic link; records are not written through it"
                               : "cannot open " + _path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        error = _path + (S_ISREG(st.st_mode) ? " has another hard link; records are not written through it"
                                             : " is not a regular file");
        ::close(fd);
        return false;
    }
    // A line cut short by a crash is closed first, so this record starts a line of its own.
    std::string line;
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') line += '\n';
    line.append(record);
    line += '\n';
    const bool ok = WriteAll(fd, line);
    if (!ok) {
        error = "cannot write " + _path + ": " + std::strerror(errno);
        // What went out of a record that did not fit is taken back: no torn line.
        if (::ftruncate(fd, st.st_size) != 0) error += " (and the part written could not be taken back)";
    }
    ::close(fd);
    return ok;
}

}  // namespace mt
