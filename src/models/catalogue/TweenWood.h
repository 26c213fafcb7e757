#pragma once
// A log and a saw: the saw appears, draws back, saws back and forth while it sinks and the log
// parts in two, then comes back; the last start sends the halves to their end poses and hides them.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"

class TweenWood : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenWood";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _sawAtWood;  // shown by the first start
    mt::Ref<mt::GameObject> _wood1Transform;
    mt::Ref<mt::GameObject> _wood2Transform;
    float _appendIntervalOfFistAnimation = 0;  // seconds the first start lasts after the saw draws back
    mt::Ref<mt::GameObject> _finalWood1TransformOfLastStartAnimation;
    mt::Ref<mt::GameObject> _finalWood2TransformOfLastStartAnimation;
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;

    // The saw's strokes and the cut, in the saw's and halves' parent space (fixed).
    const mt::Vector3 _sawSwingBackPositionMoveBy{0.082f, 0, -0.218f};
    const mt::Vector3 _sawSwingFrontPositionMoveBy{-0.191f, 0, 0.506f};
    const float _finalFirstAnimationLocalPositionOfSawY = 0.081f;
    const mt::Vector3 _finalStartFirstPositionOfWood1{-0.336f, 0.22f, -0.103f};
    const mt::Vector3 _finalStartFirstPositionOfWood2{0.498f, 0.22f, 0.102f};

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    void StartSawSwingAndWoodPartitionAnimation();
    void PauseSawSwingAndRewind(mt::Sequence sequenceOfSawSwing);

    mt::Vector3 _orginalRotation{0};
    mt::Vector3 _orginalSawPosition{0};
    mt::Vector3 _finalStartLastPositionWood1{0};
    mt::Vector3 _finalStartLastRotationWood1{0};
    mt::Vector3 _finalStartLastPositionWood2{0};
    mt::Vector3 _finalStartLastRotationWood2{0};
};
