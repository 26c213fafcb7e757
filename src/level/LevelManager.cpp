/*
 * Brings the scene's repeat level into range and hands it to LevelController, which uses it when
 * play wraps.
 */
#include "level/LevelManager.h"

#include "level/LevelController.h"

void LevelManager::OnValidate() {
    if (LevelToRepeatFrom <= 0 || LevelToRepeatFrom > LevelController::Instance().HighestLevelNumber()) LevelToRepeatFrom = 1;
}

void LevelManager::Start() { LevelController::Instance().SetRecycleLevelNumber(LevelToRepeatFrom); }
