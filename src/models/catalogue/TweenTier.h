#pragma once
// A tyre that grows taller in four steps while a hand pump beside it pumps; it then rolls off in two steps and is hidden.
#include "models/ModelAnimationBase.h"

class TweenTier : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _pupmperAtTier;  // the hand pump; shown first
    mt::Ref<mt::GameObject> _handle;         // the pump's handle, moved along its local Y
    ModelPose _finalTireTransformOfLastStartAnimation1;  // the tyre's two end poses
    ModelPose _finalTireTransformOfLastStartAnimation2;

    void Start() override;

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;
};
