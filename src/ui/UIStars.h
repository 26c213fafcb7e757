#pragma once
// The win screen's stars: on a win it works out what the attempt earned (3 with no help and no
// failure since the level was opened, 2 with one, 1 otherwise), keeps the level's best and opens
// the level after it, then brings the stars in one by one, each with its chime. A custom level
// (daily, endless, a code, the editor's) keeps no level's best: its owner reads Earned().
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class UIStars : public mt::Component {
public:
    // Scene settings: the three stars that fill in, left to right, and when.
    std::array<mt::Ref<mt::GameObject>, 3> _stars;
    float _firstDelay = 0.55f;
    float _between = 0.32f;

    void Start() override;
    // Stars earned by the win (0 before it).
    int Earned() const { return _earned; }

private:
    void OnWin();
    mt::Routine BringInStars();
    int _earned = 0;
};
