#pragma once
// Where the game's own data lives on a desktop (the player's data: storage/DataFolder).
#include <string>

namespace mt {

class AppPaths {
public:
    // The folder holding build.json: $MT_DATA when set, else "data" next to the executable,
    // else the build's own data folder.
    static std::string FindAssetsDir();
};

}  // namespace mt
