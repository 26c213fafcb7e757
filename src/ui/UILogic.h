#pragma once
// What the level's buttons do: restart, next level, skip (after a failure), the map, and the sound
// and music switches.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class UILogic : public mt::Component {
public:
    // Scene settings.
    mt::Ref<mt::ui::Image> VolumeBtnImage;
    std::string VolumeOnSprite;
    std::string VolumeOffSprite;
    mt::Ref<mt::ui::Button> _restartButton;
    mt::Ref<mt::ui::Button> _nextButton;
    mt::Ref<mt::ui::Button> _skipButton;
    // The failure screen's own skip, offered at once; it acts as the other.
    mt::Ref<mt::ui::Button> _skipOnFailureButton;
    // The restart of the top bar in play, and the music switch beside the sound switch.
    mt::Ref<mt::ui::Button> _restartInPlayButton;
    mt::Ref<mt::ui::Image> MusicBtnImage;
    std::string MusicOnSprite;
    std::string MusicOffSprite;

    void Start() override {
        SetSpriteToVolumeBtn();
        SetSpriteToMusicBtn();
    }

    void Btn_Restart();
    void Btn_Next();
    void Btn_Skip();
    void Btn_SoundToggle();
    void Btn_RestartInPlay();
    void Btn_MusicToggle();
    void Btn_Hint();
    void Btn_Undo();
    void Btn_Map();

private:
    void SetSpriteToVolumeBtn();
    void SetSpriteToMusicBtn();
    static void Disable(const mt::Ref<mt::ui::Button>& button);
};
