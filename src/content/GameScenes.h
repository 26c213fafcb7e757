#pragma once
// Registers the builders of the game's scenes with the scene manager.
namespace mt {
class SceneManager;
}

void RegisterGameScenes(mt::SceneManager& scenes);
