#pragma once
// A red and a yellow flower that a knife sweeps round and cuts down; they then hop to their end poses and are hidden.
#include "models/ModelAnimationBase.h"

class TweenFlower : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _knifeAtFlower;  // the knife; shown first
    mt::Ref<mt::GameObject> _redFlower;
    mt::Ref<mt::GameObject> _yellowFlower;
    mt::Ref<mt::GameObject> _firstAnimationRedFlower;     // rotations of the cut-down flowers
    mt::Ref<mt::GameObject> _firstAnimationYellowFlower;
    ModelPose _finalRedFlowerTransformOfLastStartAnimation;     // end poses
    ModelPose _finalYellowFlowerTransformOfLastStartAnimation;

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;
};
