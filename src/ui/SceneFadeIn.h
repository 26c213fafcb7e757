#pragma once
// A full-screen veil of the page's colour over a scene that has just opened, fading away in a
// moment: the change from one scene to the next is a short fade instead of a hard cut.
#include "platform/core/Component.h"

class SceneFadeIn : public mt::Component {
public:
    // Scene setting.
    float _duration = 0.35f;

    void Start() override;
};
