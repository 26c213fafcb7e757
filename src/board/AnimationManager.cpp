/*
 * Plays the merge of a chain of cells and then settles what it means for the level. The chain is
 * copied into a member, and a coroutine slides each cell's holder onto the next, one at a time,
 * within an optional time budget. The last cell then takes its new id and colour, and the game and
 * grid managers decide between success, failure and playing on.
 */
#include "board/AnimationManager.h"

#include <algorithm>

#include "board/GameManager.h"
#include "board/GridManager.h"
#include "board/PlaceHolderProperties.h"
#include "models/ModelHolderManager.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/WaitForCompletion.h"

void AnimationManager::Awake() { _orderOfPlaceHolders.reserve(64); }

void AnimationManager::StartAnimationForBalls(std::span<PlaceHolderProperties* const> orderOfPlaceHolders) {
    _orderOfPlaceHolders.assign(orderOfPlaceHolders.begin(), orderOfPlaceHolders.end());
    StartCoroutine(WaitForEachTweenAndAnimate());
}

float AnimationManager::SlideDuration(size_t slidesLeft, double startedAt) const {
    // A maxDuration of zero or less switches the budget off, and each slide takes its full set
    // time.
    if (maxDuration <= 0 || slidesLeft == 0) return durationOfEachBallTween;
    // What is left of the budget, shared by the slides to go; the time already spent is
    // measured, so waiting for whole frames never adds up past the budget. A frame is kept for
    // the merged cell's step.
    constexpr double kFrame = 1.0 / 60.0;
    const double left = maxDuration - (mt::Time::timeAsDouble() - startedAt) - kFrame;
    const float share = static_cast<float>(left / static_cast<double>(slidesLeft));
    // With a budget of 1 s, nothing spent and 4 slides left, the share is about 0.246 s. An
    // overspent budget makes the share negative, so the 0.02 floor applies; the set duration is
    // still the upper limit.
    return std::min(std::max(share, 0.02f), durationOfEachBallTween);
}

mt::Routine AnimationManager::WaitForEachTweenAndAnimate() {
    const size_t n = _orderOfPlaceHolders.size();
    const double startedAt = mt::Time::timeAsDouble();
    // Written as i + 1 < n because n - 1 would wrap round for an empty chain. A single cell skips
    // the slides and goes straight to the merge.
    for (size_t i = 0; i + 1 < n; ++i) {
        PlaceHolderProperties* current = _orderOfPlaceHolders[i];
        PlaceHolderProperties* next = _orderOfPlaceHolders[i + 1];
        if (i == 0) current->LightPocket();
        next->LightPocket();
        mt::Transform* holder = current->Holder();
        mt::Transform* target = next->Holder();
        mt::Tween move;
        if (holder && target)
            move = mt::Tween::Move(*holder, target->position(), SlideDuration(n - 1 - i, startedAt))
                       .SetEase(mt::Ease::Linear);
        if (GameManager* game = GameManager::Instance()) game->SoftVibration();
        co_await mt::WaitForCompletion(move);
        current->TurnOff();
        if (playModelScenes)
            if (ModelHolderManager* models = current->_modelHolderManager.Get()) models->PlayLastAnimationForStart(0);
    }
    if (n == 0) co_return;
    PlaceHolderProperties* merged = _orderOfPlaceHolders[n - 1];
    if (mt::Transform* holder = merged->Holder()) mt::Tween::CompleteAll(*holder);
    GridManager* grid = GridManager::Instance();
    GameManager* game = GameManager::Instance();
    // Reads the old id, so this must come before SetPlaceHolderId replaces it with the chain
    // length.
    const mt::Color colour = grid ? grid->GetColorFromPlaceHoldersGroupInformations(merged->PlaceHolderId() + 1)
                                  : mt::Color{};
    merged->ChangeColour(colour, durationShake);
    merged->SetPlaceHolderId(static_cast<int>(n));
    merged->LightPocket();
    merged->ShakeBall(durationShake, strength, shakeVibtro);
    if (playModelScenes)
        if (ModelHolderManager* models = merged->_modelHolderManager.Get()) models->PlayFirstAnimationForStart(0);
    if (!game) co_return;
    game->HeavyVibration();
    const int newId = merged->PlaceHolderId();
    // A chain of 5 gives newId 5 and tests id 4 here. The current id advances only when this is
    // not the last id and the game has not failed.
    if (grid && grid->IsLastId(newId - 1)) {
        if (!game->CheckIfGameFailedDueToIncompleteNumber()) game->SuccessfullyCompletedLevel();
    } else if (!game->CheckIfGameFailed(merged)) {
        if (grid) grid->SetCurrentId(newId);
    }
    // Reached after success, failure or an ordinary merge alike, but not for an empty chain or
    // without a game manager.
    game->StartAnimationComplete();
}
