#pragma once
// A cow milked into a can: the cow appears and is jolted, the can's cap opens, milk pours, the cap closes; the can then moves to an end pose and stays.
#include "models/ModelAnimationBase.h"
#include "platform/render/ParticleSystem.h"

class TweenMilkExtractProcess : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _cowAtExtractProcess;  // the cow; shown first
    mt::Ref<mt::GameObject> _can;
    mt::Ref<mt::GameObject> _canCap;
    mt::Ref<mt::ParticleSystem> _milkPour;
    ModelPose _finalCanTransformOfLastStartAnimation;  // the can's end pose

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;
};
