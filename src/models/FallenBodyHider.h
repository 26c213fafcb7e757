#pragma once
// On a model's rigid body: once a thrown body has fallen out of sight (below the board, or far
// off), it is hidden and stilled, so it never falls for ever. Prefab bodies get one.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class FallenBodyHider : public mt::Component {
public:
    // World height below which the body is out of view, and the distance from where it started.
    float _lowestY = -3.0f;
    float _farthest = 25.0f;

    void Start() override;
    void Update() override;

private:
    mt::Vector3 _start{0};
};
