#include "ui/HandAnimationManager.h"

#include <cmath>

#include "board/MergeUndo.h"
#include "board/PlaceHolderProperties.h"

void HandAnimationManager::Start() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    game->SuccessfulMergeOccured.Add(this, &HandAnimationManager::SuccessfulMergeOccured);
    game->SuccessfullyLevelFinished.Add([this] { SetActiveHands(); });
    game->LevelFailed.Add(this, static_cast<void (HandAnimationManager::*)(bool, int)>(&HandAnimationManager::SetActiveHands));
    game->RightPlaceHolderTouched.Add([this] { SetActiveHands(); });
    // The scene shows the first hand from the start.
    if (!_hands.empty() && _hands.front() && _hands.front()->activeSelf()) _shown = 0;
    // An undo takes the hands back to where the undone merge's press found them.
    if (MergeUndo* undo = MergeUndo::Instance()) {
        undo->Keep(index);
        undo->Keep(_shown);
        undo->Undone.Add([this] { ShowAfterUndo(); });
    }
}

void HandAnimationManager::ShowAfterUndo() {
    const int shown = _shown;
    SetActiveHands();
    Show(shown);
}

void HandAnimationManager::SuccessfulMergeOccured(bool isWrong, PlaceHolderArray placeHolders) {
    SetActiveHands();
    if (isOnlyOneHand) return;
    if (isWrong) {
        Show(kWrongHand);
        ++index;
        return;
    }
    // The third hand has a variant for a path drawn from the cell at local z 0.19.
    if (index == 2 && !placeHolders.empty() && placeHolders[0] &&
        std::fabs(placeHolders[0]->transform().localPosition().z - 0.189999f) < 0.01f) {
        Show(kWrongHand1);
        return;
    }
    // Past the last hand there is nothing left to show.
    Show(index);
    ++index;
}

void HandAnimationManager::SetActiveHands() {
    for (const mt::Ref<mt::GameObject>& hand : _hands)
        if (mt::GameObject* h = hand.Get()) h->SetActive(false);
    if (mt::GameObject* h = _wrongHand.Get()) h->SetActive(false);
    if (mt::GameObject* h = _wrongHand1.Get()) h->SetActive(false);
    if (mt::GameObject* w = _firstHandWords.Get()) w->SetActive(false);
    _shown = kNoHand;
}

void HandAnimationManager::SetActiveHands(bool /*isDeadEnd*/, int /*id*/) { SetActiveHands(); }

void HandAnimationManager::Show(int hand) {
    mt::GameObject* h = hand == kWrongHand    ? _wrongHand.Get()
                        : hand == kWrongHand1 ? _wrongHand1.Get()
                        : hand >= 0 && static_cast<size_t>(hand) < _hands.size() ? _hands[static_cast<size_t>(hand)].Get()
                                                                                 : nullptr;
    if (!h) return;
    h->SetActive(true);
    if (mt::GameObject* w = _firstHandWords.Get(); w && hand == 0) w->SetActive(true);
    _shown = hand;
}
