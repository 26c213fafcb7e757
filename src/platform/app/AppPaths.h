#pragma once
// Where the game's data and the player's data live on a desktop.
#include <string>

namespace mt {

class AppPaths {
public:
    // The folder holding build.json: $MT_DATA when set, else "data" next to the executable,
    // else the build's own data folder.
    static std::string FindAssetsDir();
    // $XDG_DATA_HOME/merge-trail, else ~/.local/share/merge-trail; empty when neither is known.
    static std::string DefaultUserDataDir();
};

}  // namespace mt
