#pragma once
// Test builds of the game: the real boot scene (with the services), and level scenes that carry
// only what level flow needs (the LevelManager, the level label over two texts).
#include <string>
#include <vector>

#include "content/BootScene.h"
#include "content/LevelServices.h"
#include "level/UIShowLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mt::test {

inline ui::Text* AddLabel(Scene& scene, const char* name) {
    GameObject* o = GameObject::Create(name, &scene);
    o->AddComponent<RectTransform>();
    return o->AddComponent<ui::Text>();
}

inline void BuildLevelShell(Scene& scene) {
    GameObject::Create("Canvas", &scene)->AddComponent<Canvas>();
    ui::Text* inGame = AddLabel(scene, "LevelText");
    ui::Text* win = AddLabel(scene, "LevelSuccessText");
    LevelServices::AddLevelLabel(scene, inGame, win);
    LevelServices::AddLevelManager(scene);
}

// The real boot scene; every other scene a level shell.
inline void RegisterShellScenes(SceneManager& scenes) {
    scenes.RegisterBuilder(BootScene::kName, [](Scene& s) { BootScene::Build(s, MT_DEFAULT_DATA_DIR); });
    scenes.SetFallbackBuilder(BuildLevelShell);
}

// "boot" and levels 1 to levelCount.
inline void SetShellBuildList(SceneManager& scenes, int levelCount) {
    std::vector<std::string> names{BootScene::kName};
    for (int i = 1; i <= levelCount; ++i) names.push_back("level" + std::to_string(i));
    scenes.SetBuildList(names);
}

inline std::string LabelText(const char* name) {
    GameObject* o = GameObject::Find(name);
    return o ? o->GetComponent<ui::Text>()->text : std::string("<no label>");
}

}  // namespace mt::test
