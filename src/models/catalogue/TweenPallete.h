#pragma once
// A palette: its brush appears, hops across the paint dabs, then moves to an end pose and hides.
#include <vector>

#include "models/ModelAnimationBase.h"

class TweenPallete : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _brushWithPallete;                         // shown by the first start
    std::vector<mt::Ref<mt::GameObject>> _pathsForBrushAnimation;      // hop targets, in order
    ModelPose _finalBrushTransformOfLastStartAnimation;  // the brush's end pose
    float _jumpPower = 0.2f;

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;
};
