#pragma once
// Moves a tutorial hand (an interface image whose pivot is the fingertip) along board cells, in
// drawing order, again and again: it presses on the first cell, slides from cell to cell, lifts
// at the last and fades away. One cell is a tap. The cells are followed through the main camera
// every frame, so the hand stays on them whatever the screen.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class HandTrail : public mt::Component {
public:
    // Scene settings.
    std::vector<mt::Vector3> _points;  // world points, in drawing order
    float secondsPerStep = 0.45f;
    float holdAtEnds = 0.35f;

    void OnEnable() override;
    void Update() override;

    // Seconds of one pass along the path, pauses included.
    float CycleLength() const;

private:
    void Place();
    mt::Vector3 PointAt(float t, float& press, float& alpha) const;

    float _time = 0;
};
