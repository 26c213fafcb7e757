#pragma once
// A blender: its lid opens, watermelon pieces jump in while their rinds drop away, the lid
// closes, the blender shakes and red juice shows.
#include <vector>

#include "models/ModelAnimationBase.h"
#include "platform/physics/Rigidbody.h"

class TweenBlender : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _watermelonAtBlender;  // shown first
    mt::Ref<mt::GameObject> _blenderCap;           // the lid, turned about its local X
    std::vector<mt::Ref<mt::GameObject>> _melonRedPartsAtBlender;
    std::vector<mt::Ref<mt::Rigidbody>> _greenRigidbodies;  // entry i is the rind of red piece i
    mt::Ref<mt::GameObject> _redJuice;
    mt::Ref<mt::GameObject> _finalFirstAnimationRedPartTransform;  // where the red pieces land
    ModelPose _finalBlenderTransformOfLastStartAnimation;
    float _redPartScale = 0.8f;
    float _blenderCapAngle = 155.0f;  // degrees
    float _shakeStrength = 10.0f;     // degrees

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;
};
