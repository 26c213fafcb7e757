#include "content/CustomLevelResults.h"

#include "board/GameManager.h"

void CustomLevelResults::Start() {
    GameManager* game = GameManager::Instance();
    if (!game || !results) return;
    // The handlers live with the scene, as every subscriber of the board's events does.
    game->SuccessfullyLevelFinished.Add([this] { results(true); });
    game->LevelFailed.Add([this](bool, int) { results(false); });
}
