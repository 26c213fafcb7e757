#include "content/GameScenes.h"

#include "content/BootScene.h"
#include "content/LevelScene.h"
#include "platform/core/SceneManager.h"

void RegisterGameScenes(mt::SceneManager& scenes) {
    scenes.RegisterBuilder(BootScene::kName, BootScene::Build);
    // Every other scene of the list is a level, built from its level file.
    scenes.SetFallbackBuilder(LevelScene::BuildFromFile);
}
