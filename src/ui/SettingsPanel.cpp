/*
 * Shows and hides the settings card over the map and passes each switch press to the store that
 * owns that setting. The panel keeps no copy of a setting: after a change ShowSwitches reads the
 * stores again and picks the sprites. Opening covers the map and Close uncovers it, so the two
 * calls must stay paired.
 */
#include "ui/SettingsPanel.h"

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "level/PlayerProgress.h"
#include "level/ScreenName.h"
#include "platform/device/Haptics.h"
#include "ui/MapScreen.h"

namespace {

void Show(const mt::Ref<mt::GameObject>& object, bool shown) {
    if (mt::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetSwitch(const mt::Ref<mt::ui::Image>& image, bool on) {
    if (mt::ui::Image* i = image.Get()) i->sprite = on ? "switch_on" : "switch_off";
}

}  // namespace

void SettingsPanel::Start() {
    Show(_panel, false);
    Show(_confirm, false);
    ShowSwitches();
}

void SettingsPanel::ShowSwitches() {
    SetSwitch(_sound, SoundController::IsSoundOn());
    SetSwitch(_music, MusicController::IsMusicOn());
    SetSwitch(_vibration, PlayerProgress::VibrationOn());
}

void SettingsPanel::Btn_Settings() {
    SoundController::PlaySound("button");
    // Read again on every opening, since the same settings can be changed elsewhere while this
    // panel is closed.
    ShowSwitches();
    Show(_panel, true);
    if (MapScreen* map = _map.Get()) map->SetCovered(true);
    ScreenName::Set("settings");
}

void SettingsPanel::Btn_Back() {
    SoundController::PlaySound("button");
    Close();
}

void SettingsPanel::Close() {
    // The question goes too, because a confirmed reset comes here with it still open.
    Show(_confirm, false);
    Show(_panel, false);
    if (MapScreen* map = _map.Get()) map->SetCovered(false);
    ScreenName::Set("map");
}

void SettingsPanel::Btn_Sound() {
    // Toggled first, so the click is requested under the new setting.
    SoundController::OnToggleSound();
    SoundController::PlaySound("button");
    ShowSwitches();
}

void SettingsPanel::Btn_Music() {
    SoundController::PlaySound("button");
    MusicController::OnToggleMusic(!MusicController::IsMusicOn());
    ShowSwitches();
}

void SettingsPanel::Btn_Vibration() {
    SoundController::PlaySound("button");
    PlayerProgress::SetVibrationOn(!PlayerProgress::VibrationOn());
    // Switched on, it says so the way it will be felt.
    if (PlayerProgress::VibrationOn()) mt::Haptics::Play(mt::HapticImpact::Medium);
    ShowSwitches();
}

void SettingsPanel::Btn_Reset() {
    SoundController::PlaySound("button");
    Show(_confirm, true);
}

void SettingsPanel::Btn_ResetNo() {
    SoundController::PlaySound("button");
    Show(_confirm, false);
}

void SettingsPanel::Btn_ResetYes() {
    SoundController::PlaySound("button");
    PlayerProgress::Reset();
    // Closing first uncovers the map before it is refreshed and scrolled.
    Close();
    if (MapScreen* map = _map.Get()) {
        map->Refresh();
        map->ScrollToCurrent();
    }
}
