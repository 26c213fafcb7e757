#pragma once
// On a model's rigid body: once a thrown body is done (fallen out of sight below the board or far
// off, lying still on something, or simply thrown long enough ago) it is hidden and stilled, so
// it never falls for ever nor lies burning on the board. Prefab bodies get one.
#include "models/ModelRunState.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class FallenBodyHider : public mt::Component, public ModelRunState {
public:
    // World height below which the body is out of view, and the distance from where it started.
    float _lowestY = -3.0f;
    float _farthest = 25.0f;
    // A thrown body (gravity on) slower than these (world units and radians per second) for
    // _restSeconds has come to rest; none stays out longer than _longestFlight seconds.
    float _restSpeed = 0.05f;
    float _restSpin = 0.2f;
    float _restSeconds = 0.5f;
    float _longestFlight = 4.0f;

    void Start() override;
    void Update() override;

    int RunStateSize() const override { return 2; }
    void SaveRunState(float* out) const override {
        out[0] = _thrownFor;
        out[1] = _stillFor;
    }
    void LoadRunState(const float* in) override {
        _thrownFor = in[0];
        _stillFor = in[1];
    }

private:
    mt::Vector3 _start{0};
    float _thrownFor = 0;
    float _stillFor = 0;

    void Hide();
};
