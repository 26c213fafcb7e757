#include "board/AnimationManager.h"

#include "board/GameManager.h"
#include "board/GridManager.h"
#include "board/PlaceHolderProperties.h"

void AnimationManager::Awake() { _orderOfPlaceHolders.reserve(64); }

void AnimationManager::StartAnimationForBalls(std::span<PlaceHolderProperties* const> orderOfPlaceHolders) {
    _orderOfPlaceHolders.assign(orderOfPlaceHolders.begin(), orderOfPlaceHolders.end());
    StartCoroutine(WaitForEachTweenAndAnimate());
}

mt::Routine AnimationManager::WaitForEachTweenAndAnimate() {
    const size_t n = _orderOfPlaceHolders.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        PlaceHolderProperties* current = _orderOfPlaceHolders[i];
        PlaceHolderProperties* next = _orderOfPlaceHolders[i + 1];
        if (i == 0) current->LightPocket();
        next->LightPocket();
        mt::Transform* holder = current->Holder();
        const mt::Vector3 from = holder ? holder->position() : mt::Vector3{};
        const mt::Vector3 to = next->Holder() ? next->Holder()->position() : from;
        if (GameManager* game = GameManager::Instance()) game->SoftVibration();
        for (float t = 0; t < durationOfEachBallTween;) {
            co_await mt::NextFrame();
            t += 1.0f / 60.0f;
            if (holder) holder->SetPosition(from + (to - from) * std::min(1.0f, t / durationOfEachBallTween));
        }
        current->TurnOff();
    }
    if (n == 0) co_return;
    PlaceHolderProperties* merged = _orderOfPlaceHolders[n - 1];
    GridManager* grid = GridManager::Instance();
    GameManager* game = GameManager::Instance();
    const mt::Color colour = grid ? grid->GetColorFromPlaceHoldersGroupInformations(merged->PlaceHolderId() + 1)
                                  : mt::Color{};
    merged->ChangeColour(colour, durationShake);
    merged->SetPlaceHolderId(static_cast<int>(n));
    merged->LightPocket();
    merged->ShakeBall(durationShake, strength, shakeVibtro);
    if (!game) co_return;
    game->HeavyVibration();
    const int newId = merged->PlaceHolderId();
    if (grid && grid->IsLastId(newId - 1)) {
        if (!game->CheckIfGameFailedDueToIncompleteNumber()) game->SuccessfullyCompletedLevel();
    } else if (!game->CheckIfGameFailed(merged)) {
        if (grid) grid->SetCurrentId(newId);
    }
    game->StartAnimationComplete();
}
