#pragma once
// The end of the last chapter: after the win of the build's last level the win screen's card
// gives way to one that says every chapter is done, with the stars won over all the levels.
// Next then goes on as after any last level (the wrap to the level to repeat from).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace mt::ui {
class Text;
}

class FinaleCard : public mt::Component {
public:
    // Scene settings: the card (off until it shows), its stars line, and when it comes in: once
    // the win's own stars have.
    mt::Ref<mt::GameObject> _card;
    mt::Ref<mt::ui::Text> _starsText;
    float _delay = 1.9f;
    // The build index of the last chapter's last level: a build that ends elsewhere (a single
    // level played on its own) has no finale.
    int _lastLevel = 0;

    void Start() override;
    // The open scene is the last chapter's last level, and the build's last scene.
    bool IsLastLevel() const;

private:
    mt::Routine ShowAfterTheStars();
};
