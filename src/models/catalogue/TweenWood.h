#pragma once
// A log and a saw: the saw appears, draws back, saws back and forth while it sinks and the log
// parts in two, then comes back; the last start sends the halves to their end poses and hides them.
#include "models/ModelAnimationBase.h"

class TweenWood : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    ModelPose _sawAtWood;  // shown by the first start
    mt::Ref<mt::GameObject> _wood1Transform;
    mt::Ref<mt::GameObject> _wood2Transform;
    float _appendIntervalOfFistAnimation = 0;  // seconds the first start lasts after the saw draws back
    ModelPose _finalWood1TransformOfLastStartAnimation;
    ModelPose _finalWood2TransformOfLastStartAnimation;

    // The saw's strokes and the cut, in the saw's and halves' parent space (fixed).
    const mt::Vector3 _sawSwingBackPositionMoveBy{0.082f, 0, -0.218f};
    const mt::Vector3 _sawSwingFrontPositionMoveBy{-0.191f, 0, 0.506f};
    const float _finalFirstAnimationLocalPositionOfSawY = 0.081f;
    const mt::Vector3 _finalStartFirstPositionOfWood1{-0.336f, 0.22f, -0.103f};
    const mt::Vector3 _finalStartFirstPositionOfWood2{0.498f, 0.22f, 0.102f};

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    void StartSawSwingAndWoodPartitionAnimation();
    void PauseSawSwingAndRewind(mt::Sequence sequenceOfSawSwing);
};
