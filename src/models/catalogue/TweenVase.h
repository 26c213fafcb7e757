#pragma once
// A vase whose flowers appear and sink in; it then moves to an end pose and is hidden.
#include "models/ModelAnimationBase.h"

class TweenVase : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _redFlower;     // shown by the first start
    mt::Ref<mt::GameObject> _yellowFlower;  // shown by the first start
    mt::Ref<mt::GameObject> _flowers;       // carries both flowers; sinks into the vase
    ModelPose _finalVaseTransformOfLastStartAnimation;  // the vase's end pose

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;
};
