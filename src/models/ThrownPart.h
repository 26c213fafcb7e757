#pragma once
// A part a scene throws off under physics and watches until it has fallen out of sight: whether
// one is in flight and the height it left from. An undo keeps and puts back both.
#include "models/ModelRunState.h"

class ThrownPart : public ModelRunState {
public:
    int RunStateSize() const override { return 2; }
    void SaveRunState(float* out) const override {
        out[0] = _thrown ? 1.0f : 0.0f;
        out[1] = _thrownFromY;
    }
    void LoadRunState(const float* in) override {
        _thrown = in[0] != 0;
        _thrownFromY = in[1];
    }

protected:
    float _thrownFromY = 0;
    bool _thrown = false;
};
