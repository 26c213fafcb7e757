#pragma once
// What the level's buttons do: restart, next level, skip (after a failure), and the sound switch.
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

    void Start() override { SetSpriteToVolumeBtn(); }

    void Btn_Restart();
    void Btn_Next();
    void Btn_Skip();
    void Btn_SoundToggle();

private:
    void SetSpriteToVolumeBtn();
    static void Disable(const mt::Ref<mt::ui::Button>& button);
};
