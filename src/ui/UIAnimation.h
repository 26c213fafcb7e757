#pragma once
// Feedback tweens of the interface: the emoji of the result screens with the completed banner
// and level label, the cross for a cell out of reach, a praise text after each merge, and the
// skip button sliding in.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class UIAnimation : public mt::Component {
public:
    // Scene settings.
    mt::Ref<mt::GameObject> _sadEmoji;    // carries a UI image
    mt::Ref<mt::GameObject> _happyEmoji;  // carries a UI image
    mt::Ref<mt::ui::Image> _cross;
    mt::Ref<mt::ui::Text> _crossText;
    mt::Ref<mt::ui::Image> _completedTextImage;
    mt::Ref<mt::ui::Text> _levelText;
    std::vector<mt::Ref<mt::GameObject>> _animationsTexts;  // each carries a UI image
    mt::Ref<mt::RectTransform> buttonSkip;
    // The sad face stays on the failure screen instead of fading once its shake ends.
    bool _sadEmojiStays = false;

    void PlaySadEmojiAnimation();
    // Back as the failure screen first shows it, for the next failure.
    void ResetSadEmoji();
    void PlayHappyEmojiAnimation();
    void PlayOrRestartCrossAnimation();
    void DisplayTextAnimation();
    void PlaySkipBtnAnimation();

    int PreviousRandomIndex() const { return _previousRandomIndex; }

private:
    void CompleteAllAnimations();
    int DrawTextIndex();

    int _previousRandomIndex = -9;
};
