#pragma once
// A chicken on a spit over a pile of logs: fire and smoke rise and the chicken starts turning.
#include "models/ModelAnimationBase.h"
#include "models/ModelRunState.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

class TweenChickenWood : public ModelAnimationBase, public ModelRunState {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _chicken;  // turns about its local X (the spit)
    mt::Ref<mt::ParticleSystem> _fireParticle;
    mt::Ref<mt::ParticleSystem> _smokeParticle;

    // Whether the chicken turns, and when that was read: a turn a replay ended since comes back
    // where it would be by now.
    int RunStateSize() const override { return 2; }
    void SaveRunState(float* out) const override;
    void LoadRunState(const float* in) override;

protected:
    void InitializeSequenceStartFirst() override;
    void ReplayBegins(bool first) override {
        if (first) _turn.Kill();
    }

private:
    mt::Tween _turn;  // the endless turn the last first start began
    // Ramps an effect up from nothing over t seconds: the emission appended, the lifetime joined
    // (AppendFirstParticleAnimation), or both joined (AppendFirstParticleAnimation1).
    void AppendFirstParticleAnimation(mt::ParticleSystem& particle, float seconds);
    void AppendFirstParticleAnimation1(mt::ParticleSystem& particle, float seconds);
    void StartTurning();
};
