#include "ui/DeadEndMarker.h"

#include "board/LineManager.h"
#include "board/MergeUndo.h"
#include "board/PlaceHolderProperties.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void DeadEndMarker::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->SuccessfulMergeOccured.Add(this, &DeadEndMarker::OnMerge);
        game->LevelFailed.Add(this, &DeadEndMarker::OnFailed);
    }
    if (MergeUndo* undo = MergeUndo::Instance()) undo->Undone.Add([this] { OnUndone(); });
}

// The ring stays while the board put back still holds the dead end that plays on.
void DeadEndMarker::OnUndone() {
    const GameManager* game = GameManager::Instance();
    mt::GameObject* mark = _mark.Get();
    if (!_marked || !mark || (game && game->IsDeadEndGameOver())) return;
    _marked = nullptr;
    mt::Tween::KillAll(mark->transform());
    mark->transform().SetLocalScale(mt::Vector3(_size));
    mark->SetActive(false);
}

// A wrong merge ends in its path's last cell, the one that took the new id.
void DeadEndMarker::OnMerge(bool isWrong, PlaceHolderArray path) {
    if (isWrong && !path.empty()) Mark(path.back());
}

// A level that fails at once raises no wrong merge: the merged cell is still the path's last.
void DeadEndMarker::OnFailed(bool isDeadEnd, int /*id*/) {
    if (!isDeadEnd || _marked) return;
    const GameManager* game = GameManager::Instance();
    const LineManager* line = game ? game->_lineManager.Get() : nullptr;
    if (line && !line->Path().empty()) Mark(line->Path().back());
}

void DeadEndMarker::Mark(PlaceHolderProperties* cell) {
    mt::GameObject* mark = _mark.Get();
    if (!cell || !mark || _marked) return;
    _marked = cell;
    mark->transform().SetPosition(cell->transform().position() + mt::Vector3(0, _lift, 0));
    mark->SetActive(true);
    // Drops onto the cell, then breathes.
    const float size = mark->transform().localScale().x;
    _size = size;
    mark->transform().SetLocalScale(mt::Vector3(size * 1.6f));
    mt::Tween::Scale(mark->transform(), size, 0.4f).SetEase(mt::Ease::OutBack);
    mt::Tween::Scale(mark->transform(), size * 1.08f, 0.6f).SetDelay(0.4f).SetLoops(-1, mt::LoopType::Yoyo);
}
