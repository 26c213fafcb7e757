#pragma once
// A hammer that comes down on a pile of planks and hammers them into a house, raising dust.
#include <vector>

#include "models/ModelAnimationBase.h"
#include "platform/render/ParticleSystem.h"

class TweenHammer : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    std::vector<mt::Ref<mt::GameObject>> _planks;  // shown by the first start
    mt::Ref<mt::GameObject> _house;                // shown once the dust has risen
    std::vector<mt::Ref<mt::ParticleSystem>> _particleSystemsHouseDust;
    ModelPose _finalHammerTransformOfFirstStartAnimation;  // the hammering pose
    float _hammerAngleLoopZ = 0;  // Z angle, degrees, of the raised hammer between blows

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceStartFirst() override;

private:
    mt::Routine PlayAndWaitToStopParticle();

    mt::Vector3 _finalStartFirstRotationForLoop{0};
};
