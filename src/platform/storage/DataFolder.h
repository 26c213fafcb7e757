#pragma once
// The folder that holds the player's files (preferences, event outboxes): the one given on the
// command line, else $MERGE_TRAIL_DATA, else $XDG_DATA_HOME/merge-trail, else
// ~/.local/share/merge-trail.
#include <string>
#include <string_view>

namespace mt {

class DataFolder {
public:
    // commandLineFolder is the value of --data-dir, empty when not given. Empty when no folder
    // can be named at all (no HOME).
    static std::string Resolve(std::string_view commandLineFolder);
    // Creates the folder and its parents (owner-only for the ones it makes). False, with the
    // reason, when it does not exist afterwards.
    static bool Ensure(const std::string& folder, std::string& error);
};

}  // namespace mt
