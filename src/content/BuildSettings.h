#pragma once
// The build file (assets/build.json): the scene list in play order and the level that play
// wraps back to after the last one.
//
//   {"scenes": ["boot", "level1", "level2"], "LevelToRepeatFrom": 1}
#include <string>

namespace mt {
class SceneManager;
}

class BuildSettings {
public:
    // $MT_DATA/build.json, else the build's data folder (natively) or the packaged file (web).
    static std::string DefaultPath();
    // Gives the scene list to scenes and keeps LevelToRepeatFrom. A missing LevelToRepeatFrom
    // means 1; a bad one (not a whole number, or not a level scene) is reported with one line
    // naming the file and the field and also means 1. False when the scene list is unusable.
    static bool Load(const std::string& path, mt::SceneManager& scenes);
    static int LevelToRepeatFrom() { return _levelToRepeatFrom; }
    static void SetLevelToRepeatFrom(int level) { _levelToRepeatFrom = level; }

private:
    inline static int _levelToRepeatFrom = 1;
};
