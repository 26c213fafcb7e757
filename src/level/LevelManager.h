#pragma once
// Sets, from the scene, the level that play wraps back to after the last one.
#include "platform/core/Component.h"

class LevelManager : public mt::Component {
public:
    // Scene assembly calls this after setting the field, as an editor would on a change: a
    // value outside the level scenes falls back to 1.
    void OnValidate();
    void Start() override;

    int LevelToRepeatFrom = 1;
};
