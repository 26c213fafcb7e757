#pragma once
// A glass: a blender beside it tips and pours red juice, which rises in the glass.
#include "models/ModelAnimationBase.h"
#include "platform/render/ParticleSystem.h"

class TweenGlassJuice : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    ModelPose _blenderAtGlass;     // shown first, tipped and set back
    mt::Ref<mt::GameObject> _redJuiceInBlender;  // hidden when the pouring starts
    mt::Ref<mt::GameObject> _redJuiceInGlass;    // grows along its Y scale
    mt::Ref<mt::ParticleSystem> _juicePour;
    ModelPose _finalBlenderFistAnimation;  // its rotation is the tipped blender's
    float _finalJuiceYScaleFirstAnimation = 0.265f;

protected:
    void InitializeSequenceStartFirst() override;
};
