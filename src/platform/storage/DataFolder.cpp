/*
 * Picks the data folder from the first source that names one, then creates it on disk. Resolve
 * touches no files, and its empty result is what Ensure turns into an error.
 */
#include "platform/storage/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace mt {
namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable gives an empty string, so callers treat unset and empty alike.
    return v ? std::string(v) : std::string();
}

}  // namespace

std::string DataFolder::Resolve(std::string_view commandLineFolder) {
    if (!commandLineFolder.empty()) return std::string(commandLineFolder);
    if (std::string v = Env("MERGE_TRAIL_DATA"); !v.empty()) return v;
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::string v = Env("XDG_DATA_HOME"); !v.empty() && v[0] == '/') return v + "/merge-trail";
    if (std::string home = Env("HOME"); !home.empty()) return home + "/.local/share/merge-trail";
    return {};
}

bool DataFolder::Ensure(const std::string& folder, std::string& error) {
    if (folder.empty()) {
        error = "no data folder: set HOME, MERGE_TRAIL_DATA or --data-dir";
        return false;
    }
    // Each missing parent in turn, like mkdir -p.
    for (size_t pos = 1; pos <= folder.size(); ++pos) {
        // Starting at 1 skips a leading slash: "/a/b" makes "/a", then "/a/b".
        if (pos != folder.size() && folder[pos] != '/') continue;
        const std::string part = folder.substr(0, pos);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + part + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat st{};
    // mkdir also reports EEXIST for a plain file of that name, so only this check proves it is a
    // folder.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = folder + " is not a folder";
        return false;
    }
    return true;
}

}  // namespace mt
