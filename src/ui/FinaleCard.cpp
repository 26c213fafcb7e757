/*
 * Hides the card at scene start, then on a win of the last level runs a coroutine that waits,
 * totals the stars and shows the card.
 */
#include "ui/FinaleCard.h"

#include <string>

#include "board/GameManager.h"
#include "level/PlayerProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"

void FinaleCard::Start() {
    if (mt::GameObject* card = _card.Get()) card->SetActive(false);
    if (GameManager* game = GameManager::Instance())
        game->SuccessfullyLevelFinished.Add([this] {
            if (IsLastLevel()) StartCoroutine(ShowAfterTheStars());
        });
}

bool FinaleCard::IsLastLevel() const {
    mt::SceneManager& scenes = mt::SceneManager::Get();
    const int index = scenes.GetActiveScene().buildIndex();
    // An unset _lastLevel of 0 gives no finale; with 12, the build must hold exactly 13 scenes.
    return index > 0 && index == _lastLevel && index + 1 == scenes.sceneCountInBuildSettings();
}

mt::Routine FinaleCard::ShowAfterTheStars() {
    co_await mt::WaitForSeconds(_delay);
    // Three stars each at best.
    const int levels = _lastLevel;
    int stars = 0;
    // Levels outside the range are skipped to match the maximum: 12 levels read "of 36".
    for (const auto& [level, best] : PlayerProgress::AllStars())
        if (level >= 1 && level <= levels) stars += best;
    if (mt::ui::Text* text = _starsText.Get()) text->text = std::to_string(stars) + " of " + std::to_string(3 * levels);
    if (mt::GameObject* card = _card.Get()) card->SetActive(true);
}
