#include "ui/UIManager.h"

#include "board/MergeUndo.h"
#include "ui/UIAnimation.h"

void UIManager::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->SuccessfullyLevelFinished.Add([this] { DisplayUINextLevel(); });
        game->LevelFailed.Add(this, &UIManager::DisplayUIGameOver);
        game->CanNotBeReached.Add([this] { DisplayCross(); });
        game->SuccessfulMergeOccured.Add(this, &UIManager::DisplayTextAnimations);
    }
    if (MergeUndo* undo = MergeUndo::Instance()) undo->Undone.Add([this] { BackToPlay(); });
    StartCoroutine(WaitUntilSkipButtonCanBeShown());
}

// An undo after a failure takes the level back into play.
void UIManager::BackToPlay() {
    SetActive(UIGameOver, false);
    SetActive(UIInGame, true);
    if (UIAnimation* a = _uiAnimation.Get()) a->ResetSadEmoji();
}

void UIManager::DisplayUINextLevel() {
    SetActive(UINextLevel, true);
    SetActive(UIInGame, false);
    if (UIAnimation* a = _uiAnimation.Get()) a->PlayHappyEmojiAnimation();
}

// A dead end and an incomplete group show the same screen; the hint panels tell them apart.
void UIManager::DisplayUIGameOver(bool /*isDeadEnd*/, int /*id*/) {
    SetActive(UIGameOver, true);
    SetActive(UIInGame, false);
    if (UIAnimation* a = _uiAnimation.Get()) a->PlaySadEmojiAnimation();
}

void UIManager::DisplayCross() {
    if (UIAnimation* a = _uiAnimation.Get()) a->PlayOrRestartCrossAnimation();
}

// A merge into a dead end earns no praise: the level is lost, whatever the player does next.
void UIManager::DisplayTextAnimations(bool isWrong, PlaceHolderArray /*_placeHolders*/) {
    if (isWrong) return;
    if (UIAnimation* a = _uiAnimation.Get()) a->DisplayTextAnimation();
}

mt::Routine UIManager::WaitUntilSkipButtonCanBeShown() {
    co_await mt::WaitForSeconds(timeForSkipBtnToPop);
    const GameManager* game = GameManager::Instance();
    if (!game || !game->HasFailedOnceInThisLevel()) co_return;
    if (UIAnimation* a = _uiAnimation.Get()) a->PlaySkipBtnAnimation();
}

void UIManager::SetActive(const mt::Ref<mt::GameObject>& object, bool active) {
    if (mt::GameObject* o = object.Get()) o->SetActive(active);
}
