#pragma once
// The build file (assets/build.json; docs/build-file.md), read only here: the scene list in play
// order and the level that play wraps back to after the last one.
//
//   {"scenes": ["boot", "level1", "level2"], "LevelToRepeatFrom": 1}
#include <string>

namespace mt {
class SceneManager;
}

class BuildSettings {
public:
    // Caps on what the file may hold.
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxScenes = 1000;
    static constexpr size_t kMaxNameLength = 64;
    static constexpr int kMaxNesting = 8;

    // Where the build file is in an assets folder.
    static std::string PathIn(const std::string& assetsDir);
    // Gives the scene list to scenes and keeps LevelToRepeatFrom. A missing LevelToRepeatFrom
    // means 1; a bad one (not a whole number, or not a level scene) is reported with one line
    // naming the file and the field and also means 1. False, with one line naming the file and
    // the field, when the scene list is unusable (unreadable, too large, not a list of plain
    // names, empty); the scene list then stays as it was.
    static bool Load(const std::string& path, mt::SceneManager& scenes);
    static int LevelToRepeatFrom() { return _levelToRepeatFrom; }
    static void SetLevelToRepeatFrom(int level) { _levelToRepeatFrom = level; }

private:
    inline static int _levelToRepeatFrom = 1;
};
