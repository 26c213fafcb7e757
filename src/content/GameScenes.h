#pragma once
// The game as the App boots it: a fresh run's class-wide state, the build file and the builders
// of the boot scene and the level scenes.
#include <string>
#include <utility>
#include <vector>

#include "content/LevelData.h"
#include "platform/app/AppGame.h"

namespace mt {
class SceneManager;
}

class GameScenes {
public:
    // The shipped game: the scene list and LevelToRepeatFrom of the assets folder's build.json,
    // each level scene built from levels/NAME.json there.
    static mt::AppGame Shipped();
    // The boot scene, then the given levels as build indices 1, 2, ... in order, with the level
    // to wrap back to (tests, the sim's --level, benchmarks).
    using NamedLevel = std::pair<std::string, LevelData>;
    static mt::AppGame WithLevels(std::vector<NamedLevel> levels, int levelToRepeatFrom = 1);

    // What a fresh start of the app would find: level flow and the board's fail flag forgotten.
    static void StartFreshRun();
    // The boot scene's builder and, for names without one, each level from its file.
    static void Register(mt::SceneManager& scenes, const std::string& assetsDir);
};
