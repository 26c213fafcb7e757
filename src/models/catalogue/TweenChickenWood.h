#pragma once
// A chicken on a spit over a pile of logs: fire and smoke rise and the chicken starts turning.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/render/ParticleSystem.h"

class TweenChickenWood : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenChickenWood";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _chicken;  // turns about its local X (the spit)
    mt::Ref<mt::ParticleSystem> _fireParticle;
    mt::Ref<mt::ParticleSystem> _smokeParticle;
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    mt::Vector3 _orginalRotation{0};
    // Ramps an effect up from nothing over t seconds: the emission appended, the lifetime joined
    // (AppendFirstParticleAnimation), or both joined (AppendFirstParticleAnimation1).
    void AppendFirstParticleAnimation(mt::ParticleSystem& particle, float seconds);
    void AppendFirstParticleAnimation1(mt::ParticleSystem& particle, float seconds);
};
