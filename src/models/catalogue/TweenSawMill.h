#pragma once
// A saw mill: its blade spins while two logs slide in and dust flies; the logs become planks,
// which the last start sends to their places and hides.
#include <vector>

#include "models/ModelAnimationBase.h"
#include "platform/render/ParticleSystem.h"

class TweenSawMill : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _wood1AtMill;  // the two logs, shown by the first start
    mt::Ref<mt::GameObject> _wood2AtMill;
    mt::Ref<mt::GameObject> _spinBlade;
    std::vector<mt::Ref<mt::GameObject>> _planks;
    mt::Ref<mt::ParticleSystem> _woodDustParticle;  // started with the rest, never stopped here
    std::vector<mt::Ref<mt::ParticleSystem>> _particleSystemsWoodDust;
    float _appendIntervalOfFistAnimation = 0;  // seconds the first start lasts after the logs appear
    std::vector<mt::Ref<mt::GameObject>> _finalPlanksTransformsOfLastStartAnimation;  // one per plank

    // Where the logs slide to, in their parent's space (fixed).
    const mt::Vector3 _finalStartFirstPositionWood1{-4.3f, 0.22f, 2.14f};
    const mt::Vector3 _finalStartFirstPositionWood2{-4.02f, 0.22f, 3.05f};

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    void StartBladeAndWoodAnimation();
    mt::Routine WaitAndPlayNextActionsForBladeAndWoodAnimation();
};
