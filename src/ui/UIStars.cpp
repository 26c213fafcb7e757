/*
 * Waits for the board's win event, then works out the stars, records them and reveals them one at
 * a time. OnWin sets _earned before it starts the coroutine, because BringInStars takes its count
 * from there.
 */
#include "ui/UIStars.h"

#include "audio/SoundController.h"
#include "board/GameManager.h"
#include "level/LevelController.h"
#include "level/LevelHelp.h"
#include "level/PlayerProgress.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tween.h"

void UIStars::Start() {
    for (const mt::Ref<mt::GameObject>& star : _stars)
        if (mt::GameObject* o = star.Get()) o->SetActive(false);
    if (GameManager* game = GameManager::Instance()) game->SuccessfullyLevelFinished.Add([this] { OnWin(); });
}

void UIStars::OnWin() {
    _earned = PlayerProgress::StarsFor(LevelHelp::Instance().Count());
    const LevelController& levels = LevelController::Instance();
    // Without a scene the level is -1, which fails the test below, so nothing is recorded.
    const int level = gameObject().scene() ? gameObject().scene()->buildIndex() : -1;
    if (!levels.IsCustomLevel() && level >= 1) {
        PlayerProgress::RecordStars(level, _earned);
        // The next level opens on the map with the win, before "next" is pressed.
        if (level < levels.HighestLevelNumber()) PlayerProgress::Reach(level + 1);
    }
    StartCoroutine(BringInStars());
}

mt::Routine UIStars::BringInStars() {
    co_await mt::WaitForSeconds(_firstDelay);
    // With 2 earned and the default delays, the stars come at about 0.55 and 0.87 seconds. The
    // bound by _stars also keeps i inside the three chimes.
    for (int i = 0; i < _earned && i < static_cast<int>(_stars.size()); ++i) {
        if (i > 0) co_await mt::WaitForSeconds(_between);
        mt::GameObject* star = _stars[static_cast<size_t>(i)].Get();
        if (!star) continue;
        star->SetActive(true);
        star->transform().SetLocalScale(mt::Vector3(0.2f));
        mt::Tween::Scale(star->transform(), 1.0f, 0.35f).SetEase(mt::Ease::OutBack);
        static const char* const kChimes[] = {"star 1", "star 2", "star 3"};
        SoundController::PlaySound(kChimes[i]);
    }
}
