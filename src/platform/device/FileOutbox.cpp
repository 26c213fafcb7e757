#include "platform/device/FileOutbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mt {

bool FileOutbox::Append(std::string_view record, std::string& error) {
    const int fd = ::open(_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + _path + ": " + std::strerror(errno);
        return false;
    }
    // A line cut short by a crash is closed first, so this record starts a line of its own.
    std::string line;
    struct stat st{};
    char last = '\n';
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
        line += '\n';
    line.append(record);
    line += '\n';
    ssize_t n;
    do {
        n = ::write(fd, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    const bool ok = n == static_cast<ssize_t>(line.size());
    if (!ok) error = "cannot write " + _path + ": " + (n < 0 ? std::strerror(errno) : "short write");
    ::close(fd);
    return ok;
}

}  // namespace mt
