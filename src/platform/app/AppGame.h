#pragma once
// What a game hands the App when it boots: how to forget what an earlier run in this process
// left behind, and how to fill the scene manager (scene list and builders) from the settings.
#include <functional>

namespace mt {

class SceneManager;
struct AppSettings;

struct AppGame {
    // Class-wide state of the game (the level flow, static flags) back to a fresh start's.
    std::function<void()> startFreshRun;
    // Reads the game's build file from settings.assetsDir into scenes and registers the scene
    // builders. False, with one error line naming the file and the field, when there is nothing
    // to open.
    std::function<bool(SceneManager& scenes, const AppSettings& settings)> setUpScenes;
};

}  // namespace mt
