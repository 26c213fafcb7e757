/*
 * Reads a whole regular file into a string, up to a byte cap. The descriptor is opened first and
 * then examined with fstat, so the kind and size checks apply to the very file that is read. On
 * failure bytes is left empty and error holds the path and the problem.
 */
#include "platform/core/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mt {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO (named pipe), not a regular file";
    if (S_ISCHR(mode)) return "is a character device, not a regular file";
    if (S_ISBLK(mode)) return "is a block device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

// Uses errno, so it must be called before anything else can change it.
std::string CannotRead(const std::string& path) { return path + ": cannot be read (" + std::strerror(errno) + ")"; }

}  // namespace

std::string FileBytes::OverLimit(size_t maxBytes) {
    return "is larger than the " + std::to_string(maxBytes) + "-byte limit";
}

bool FileBytes::Read(const std::string& path, size_t maxBytes, std::string& bytes, std::string& error) {
    bytes.clear();
    // O_NONBLOCK makes opening a FIFO return at once even without a writer; the kind check then
    // refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = CannotRead(path);
        return false;
    }
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) error = CannotRead(path);
    else if (!S_ISREG(st.st_mode)) error = path + ": " + KindOf(st.st_mode);
    else if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxBytes) error = path + ": " + OverLimit(maxBytes);
    ok = ok && error.empty();
    // One byte more than the file says it has, so that the read which fills it meets the end;
    // a file that grows meanwhile (or says 0, as generated files do) is read on, never past the cap.
    size_t have = 0;
    if (ok) bytes.resize(std::min(static_cast<size_t>(st.st_size), maxBytes) + 1);
    while (ok) {
        // A full buffer may mean more data. For a file that says 0 bytes under a cap of 1000, the
        // buffer grows 1, 2, 4 and so on to 512, then 1001; filling that last byte proves the file
        // is over the cap.
        if (have == bytes.size()) {
            if (have > maxBytes) {
                error = path + ": " + OverLimit(maxBytes);
                ok = false;
                break;
            }
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = CannotRead(path);
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            have += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    // Drops the spare byte and whatever a file that shrank meanwhile did not fill.
    if (ok) bytes.resize(have);
    else bytes.clear();
    return ok;
}

}  // namespace mt
