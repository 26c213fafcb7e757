#pragma once
// The settings over the map (the gear): the sound, music and vibration switches, the same
// stored switches the level's buttons use, and "reset progress" behind a confirmation. A reset
// clears the player's progress and keeps the switches; the map then shows a first start.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

class MapScreen;

class SettingsPanel : public mt::Component {
public:
    // Scene settings.
    mt::Ref<mt::GameObject> _panel;    // the settings card and its veil
    mt::Ref<mt::GameObject> _confirm;  // the reset's question and its veil
    mt::Ref<mt::ui::Image> _sound;
    mt::Ref<mt::ui::Image> _music;
    mt::Ref<mt::ui::Image> _vibration;
    mt::Ref<MapScreen> _map;

    void Start() override;

    void Btn_Settings();
    void Btn_Back();
    void Btn_Sound();
    void Btn_Music();
    void Btn_Vibration();
    void Btn_Reset();
    void Btn_ResetYes();
    void Btn_ResetNo();

private:
    void ShowSwitches();
    void Close();
};
