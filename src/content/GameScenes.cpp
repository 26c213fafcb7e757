#include "content/GameScenes.h"

#include "content/BootScene.h"
#include "platform/core/SceneManager.h"

void RegisterGameScenes(mt::SceneManager& scenes) { scenes.RegisterBuilder(BootScene::kName, BootScene::Build); }
