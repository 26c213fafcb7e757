#include "ui/UIManagerCubeText.h"

#include "board/GameManager.h"
#include "board/MergeUndo.h"
#include "platform/tween/Tween.h"
#include "board/UIPlaceHolder.h"

namespace {

void SetActive(const mt::Ref<mt::GameObject>& object, bool active) {
    if (mt::GameObject* o = object.Get()) o->SetActive(active);
}

void ShowId(const mt::Ref<UIPlaceHolder>& copy, int id) {
    if (UIPlaceHolder* c = copy.Get()) c->SetPlaceHolderId(id);
}

}  // namespace

void UIManagerCubeText::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->LevelFailed.Add(this, &UIManagerCubeText::DisplayUIGameOver);
        game->SuccessfullyLevelFinished.Add([this] { DisplayUINextLevel(); });
        game->RightPlaceHolderTouched.Add([this] { StopAnimation(); });
        game->NextIdUpdated.Add([this] { AnimateInGame(); });
    }
    if (MergeUndo* undo = MergeUndo::Instance()) undo->Undone.Add([this] { BackToPlay(); });
    AnimateInGame();
}

// After an undo the failure panels go and the in-game panel pulses again from its size.
void UIManagerCubeText::BackToPlay() {
    SetActive(_uiCollectAll, false);
    SetActive(_uiDeadEnd, false);
    SetActive(_uiInGame, true);
    mt::GameObject* panel = _uiInGame.Get();
    if (!panel) return;
    mt::Tween::KillAll(panel->transform());
    panel->transform().SetLocalScale(mt::Vector3(1));
    AnimateInGame();
}

void UIManagerCubeText::DisplayUIGameOver(bool isDeadEnd, int id) {
    SetActive(_uiInGame, false);
    if (isDeadEnd) {
        SetActive(_uiDeadEnd, true);
        ShowId(_uiPlaceHolderDeadFirst, id);
        ShowId(_uiPlaceHolderDeadSecond, id);
        return;
    }
    SetActive(_uiCollectAll, true);
    ShowId(_uiPlaceHolderCollect, id);
}

void UIManagerCubeText::DisplayUINextLevel() { SetActive(_uiInGame, false); }

// Settles the panel at its size from wherever the pulse had it, without a jump.
void UIManagerCubeText::StopAnimation() {
    mt::GameObject* panel = _uiInGame.Get();
    if (!panel) return;
    mt::Tween::KillAll(panel->transform());
    mt::Tween::Scale(panel->transform(), 1.0f, 0.25f);
}

void UIManagerCubeText::AnimateInGame() {
    mt::GameObject* panel = _uiInGame.Get();
    if (!panel) return;
    mt::Tween::Scale(panel->transform(), 1.2f, 0.5f).SetLoops(9000, mt::LoopType::Yoyo);
}
