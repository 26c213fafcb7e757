#include "ui/UILogic.h"

#include "audio/SoundController.h"
#include "board/GameManager.h"
#include "level/LevelController.h"
#include "services/AdsManager.h"

// Each of restart, next and skip acts once: the button stays off until the scene is replaced.
void UILogic::Btn_Restart() {
    SoundController::PlaySound("button");
    Disable(_restartButton);
    LevelController::Instance().RestartLevel();
}

void UILogic::Btn_Next() {
    SoundController::PlaySound("button");
    Disable(_nextButton);
    LevelController::Instance().LoadNextLevel();
}

void UILogic::Btn_Skip() {
    SoundController::PlaySound("button");
    Disable(_skipButton);
    if (GameManager* game = GameManager::Instance()) game->SkipActionCalled();
    // Whatever the advert says, the player goes on; without an advert service they go on too,
    // rather than being left with a dead button.
    TovrinSDK::AdsManager* ads = TovrinSDK::AdsManager::Instance();
    if (!ads) {
        LevelController::Instance().LoadNextLevel();
        return;
    }
    ads->ShowRewardedVideo([](bool /*rewarded*/) { LevelController::Instance().LoadNextLevel(); });
}

void UILogic::Btn_SoundToggle() {
    SoundController::OnToggleSound();
    SetSpriteToVolumeBtn();
}

void UILogic::SetSpriteToVolumeBtn() {
    mt::ui::Image* image = VolumeBtnImage.Get();
    if (!image) return;
    image->sprite = SoundController::IsSoundOn() ? VolumeOnSprite : VolumeOffSprite;
}

void UILogic::Disable(const mt::Ref<mt::ui::Button>& button) {
    if (mt::ui::Button* b = button.Get()) b->interactable = false;
}
