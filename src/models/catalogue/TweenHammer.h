#pragma once
// A hammer that comes down on a pile of planks and hammers them into a house, raising dust.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/render/ParticleSystem.h"

class TweenHammer : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenHammer";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    std::vector<mt::Ref<mt::GameObject>> _planks;  // shown by the first start
    mt::Ref<mt::GameObject> _house;                // shown once the dust has risen
    std::vector<mt::Ref<mt::ParticleSystem>> _particleSystemsHouseDust;
    mt::Ref<mt::GameObject> _finalHammerTransformOfFirstStartAnimation;  // the hammering pose
    float _hammerAngleLoopZ = 0;  // Z angle, degrees, of the raised hammer between blows
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    mt::Routine PlayAndWaitToStopParticle();

    mt::Vector3 _orginalRotation{0};
    mt::Vector3 _finalStartFirstPosition{0};
    mt::Vector3 _finalStartFirstRotation{0};
    mt::Vector3 _finalStartFirstRotationForLoop{0};
};
