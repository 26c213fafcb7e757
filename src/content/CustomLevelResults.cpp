#include "content/CustomLevelResults.h"

#include "board/GameManager.h"
#include "board/MergeUndo.h"

void CustomLevelResults::Start() {
    GameManager* game = GameManager::Instance();
    if (!game || !results) return;
    // The handlers live with the scene, as every subscriber of the board's events does.
    game->SuccessfullyLevelFinished.Add([this] { results(CustomLevel::Result::Won); });
    game->LevelFailed.Add([this](bool, int) {
        _lost = true;
        results(CustomLevel::Result::Lost);
    });
    // A loss ends play until an undo, and that undo takes back the merge that lost.
    if (MergeUndo* undo = MergeUndo::Instance())
        undo->Undone.Add([this] {
            if (!_lost) return;
            _lost = false;
            results(CustomLevel::Result::LossTakenBack);
        });
}
