#include "ui/UILogic.h"

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "board/GameManager.h"
#include "board/MergeUndo.h"
#include "level/LevelController.h"
#include "level/LevelHelp.h"
#include "services/AdsManager.h"
#include "services/SDK_Glue.h"
#include "ui/HintManager.h"

// Each of restart, next and skip acts once: the button stays off until the scene is replaced.
void UILogic::Btn_Restart() {
    SoundController::PlaySound("button");
    Disable(_restartButton);
    LevelController::Instance().RestartLevel();
}

// The same as the failure screen's restart, mid-level: the level opens again from its start and
// nothing counts as a failure (no fail flag, no skip button next time).
void UILogic::Btn_RestartInPlay() {
    SoundController::PlaySound("button");
    Disable(_restartInPlayButton);
    LevelController::Instance().RestartLevel();
}

// The map, mid-level or after a win: the level's state goes as a restart drops it, and nothing
// counts as a failure. The map opens at the end of this frame, so a second press cannot come.
void UILogic::Btn_Map() {
    SoundController::PlaySound("button");
    LevelController::Instance().OpenMap();
}

void UILogic::Btn_Next() {
    SoundController::PlaySound("button");
    Disable(_nextButton);
    LevelController::Instance().LoadNextLevel();
}

void UILogic::Btn_Skip() {
    SoundController::PlaySound("button");
    Disable(_skipButton);
    Disable(_skipOnFailureButton);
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

void UILogic::Btn_Hint() {
    SoundController::PlaySound("button");
    if (HintManager* hint = HintManager::Instance()) hint->AskForHint();
}

void UILogic::Btn_Undo() {
    MergeUndo* undo = MergeUndo::Instance();
    if (!undo || !undo->Undo()) return;
    SoundController::PlaySound("button");
    LevelHelp::Instance().Add();  // an undo costs a star
    SDK_Glue::GA_OnUndo(LevelController::Instance().GetCurrentLevelNumber());
}

void UILogic::Btn_SoundToggle() {
    SoundController::OnToggleSound();
    SetSpriteToVolumeBtn();
}

// Music only: the sound effects keep their own switch.
void UILogic::Btn_MusicToggle() {
    MusicController::OnToggleMusic(!MusicController::IsMusicOn());
    SetSpriteToMusicBtn();
}

void UILogic::SetSpriteToMusicBtn() {
    mt::ui::Image* image = MusicBtnImage.Get();
    if (!image) return;
    image->sprite = MusicController::IsMusicOn() ? MusicOnSprite : MusicOffSprite;
}

void UILogic::SetSpriteToVolumeBtn() {
    mt::ui::Image* image = VolumeBtnImage.Get();
    if (!image) return;
    image->sprite = SoundController::IsSoundOn() ? VolumeOnSprite : VolumeOffSprite;
}

void UILogic::Disable(const mt::Ref<mt::ui::Button>& button) {
    if (mt::ui::Button* b = button.Get()) b->interactable = false;
}
