/*
 * Describes the game to the App as two callbacks: one forgets the state of an earlier run, the
 * other fills the scene manager. Shipped takes its scene list from the build file, while
 * WithLevels makes one from levels held in memory. Both go through Register for the boot scene,
 * map, editor, custom levels and map entries.
 */
#include "content/GameScenes.h"

#include <memory>

#include "board/GameManager.h"
#include "content/BootScene.h"
#include "content/BuildSettings.h"
#include "content/CustomLevel.h"
#include "content/GeneratedPlay.h"
#include "content/EditorScene.h"
#include "content/LevelEditor.h"
#include "content/LevelScene.h"
#include "content/MapScene.h"
#include "content/ModelPrefabs.h"
#include "level/LevelController.h"
#include "ui/MapScreen.h"
#include "platform/app/App.h"
#include "platform/core/SceneManager.h"

void GameScenes::StartFreshRun() {
    LevelController::ResetForNewRun();
    GameManager::ResetFailFlagForNewRun();
    // Puts the value back to 1, so a value set by setUpScenes holds only if this ran before it.
    BuildSettings::SetLevelToRepeatFrom(1);
    CustomLevel::Forget();
    LevelEditor::Forget();
}

void GameScenes::Register(mt::SceneManager& scenes, const std::string& assetsDir) {
    ModelPrefabs::UseAssetsFolder(assetsDir);
    // The folder is captured by copy, as the builder runs long after this call.
    scenes.RegisterBuilder(BootScene::kName, [assetsDir](mt::Scene& s) { BootScene::Build(s, assetsDir); });
    CustomLevel::Register(scenes);
    scenes.RegisterBuilder(LevelController::kMapScene, MapScene::Build);
    GeneratedPlay::AddMapEntries();
    scenes.RegisterBuilder(LevelEditor::kSceneName, EditorScene::Build);
    MapScreen::SetEntry({LevelEditor::kSceneName, "Level editor", [] { return std::string("Build and share"); },
                         [] { LevelEditor::Open(); }});
    // Every other scene of the list is a level, built from its level file.
    scenes.SetFallbackBuilder(
        [folder = LevelScene::LevelFolder(assetsDir)](mt::Scene& s) { LevelScene::BuildFromFile(s, folder); });
}

mt::AppGame GameScenes::Shipped() {
    mt::AppGame game;
    game.startFreshRun = StartFreshRun;
    game.setUpScenes = [](mt::SceneManager& scenes, const mt::AppSettings& settings) {
        // A build file that cannot be loaded stops the setup before any builder is registered.
        if (!BuildSettings::Load(BuildSettings::PathIn(settings.assetsDir), scenes)) return false;
        Register(scenes, settings.assetsDir);
        return true;
    };
    return game;
}

mt::AppGame GameScenes::WithLevels(std::vector<NamedLevel> levels, int levelToRepeatFrom) {
    // Shared and const, so the vector never reallocates and the pointers taken into it below stay
    // good.
    auto shared = std::make_shared<const std::vector<NamedLevel>>(std::move(levels));
    mt::AppGame game;
    game.startFreshRun = StartFreshRun;
    game.setUpScenes = [shared, levelToRepeatFrom](mt::SceneManager& scenes, const mt::AppSettings& settings) {
        // The boot scene takes index 0, which makes the first given level number 1.
        std::vector<std::string> names{BootScene::kName};
        // Sets a fallback that reads level files; the given levels get builders under their own
        // names, so they need no file.
        Register(scenes, settings.assetsDir);
        for (const NamedLevel& level : *shared) {
            names.push_back(level.first);
            const LevelData* data = &level.second;
            // The data stays with the game description; the builder keeps it alive.
            scenes.RegisterBuilder(level.first, [shared, data](mt::Scene& s) { LevelScene::Build(s, *data); });
        }
        scenes.SetBuildList(std::move(names));
        BuildSettings::SetLevelToRepeatFrom(levelToRepeatFrom);
        return true;
    };
    return game;
}
