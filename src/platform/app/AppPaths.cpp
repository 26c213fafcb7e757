/*
 * Picks the assets folder by trying the environment, then the executable's own folder, then a
 * default fixed at build time.
 */
#include "platform/app/AppPaths.h"

#include <cstdlib>
#include <string_view>

#if !defined(__EMSCRIPTEN__)
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#endif

namespace mt {
namespace {

std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool IsFile(const std::string& path) {
#if defined(__EMSCRIPTEN__)
    (void)path;
    return false;
#else
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
#endif
}

std::string ExecutableDir() {
#if defined(__EMSCRIPTEN__)
    return {};
#else
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so the path is built from the returned length; an error
    // gives -1 and an empty result.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    const std::string_view path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    // For "/opt/game/run" this gives "/opt/game".
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
#endif
}

}  // namespace

std::string AppPaths::FindAssetsDir() {
    if (std::string dir = EnvOrEmpty("MT_DATA"); !dir.empty()) return dir;
    // Unlike MT_DATA, which is taken unchecked, this folder counts only if it holds build.json.
    if (std::string exe = ExecutableDir(); !exe.empty() && IsFile(exe + "/data/build.json")) return exe + "/data";
#ifdef MT_DEFAULT_DATA_DIR
    return MT_DEFAULT_DATA_DIR;
#else
    return "data";
#endif
}

}  // namespace mt
