/*
 * Switches tutorial hands on and off in answer to game events. Start subscribes if a game manager
 * exists; after that a touch, a failure or a finished level only hides the hands, while a merge
 * hides them first and then picks one by index.
 */
#include "ui/HandAnimationManager.h"

#include <cmath>

#include "board/PlaceHolderProperties.h"

void HandAnimationManager::Start() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    game->SuccessfulMergeOccured.Add(this, &HandAnimationManager::SuccessfulMergeOccured);
    game->SuccessfullyLevelFinished.Add([this] { SetActiveHands(); });
    // The cast picks the two-parameter overload, which drops the event's arguments.
    game->LevelFailed.Add(this, static_cast<void (HandAnimationManager::*)(bool, int)>(&HandAnimationManager::SetActiveHands));
    game->RightPlaceHolderTouched.Add([this] { SetActiveHands(); });
}

void HandAnimationManager::SuccessfulMergeOccured(bool isWrong, PlaceHolderArray placeHolders) {
    SetActiveHands();
    if (isOnlyOneHand) return;
    if (isWrong) {
        Show(_wrongHand);
        // A wrong merge uses up a step as well: from index 1, the next correct merge looks at
        // index 2.
        ++index;
        return;
    }
    // The third hand has a variant for a path drawn from the cell at local z 0.19.
    if (index == 2 && !placeHolders.empty() && placeHolders[0] &&
        std::fabs(placeHolders[0]->transform().localPosition().z - 0.189999f) < 0.01f) {
        Show(_wrongHand1);
        return;
    }
    // Past the last hand there is nothing left to show.
    if (index >= 0 && static_cast<size_t>(index) < _hands.size()) Show(_hands[static_cast<size_t>(index)]);
    // Goes on counting beyond the end of _hands; the range check above then leaves all hands
    // hidden.
    ++index;
}

void HandAnimationManager::SetActiveHands() {
    for (const mt::Ref<mt::GameObject>& hand : _hands)
        if (mt::GameObject* h = hand.Get()) h->SetActive(false);
    if (mt::GameObject* h = _wrongHand.Get()) h->SetActive(false);
    if (mt::GameObject* h = _wrongHand1.Get()) h->SetActive(false);
}

void HandAnimationManager::SetActiveHands(bool /*isDeadEnd*/, int /*id*/) { SetActiveHands(); }

void HandAnimationManager::Show(const mt::Ref<mt::GameObject>& hand) {
    if (mt::GameObject* h = hand.Get()) h->SetActive(true);
}
