#pragma once
// A palette: its brush appears, hops across the paint dabs, then moves to an end pose and hides.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"

class TweenPallete : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenPallete";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _brushWithPallete;                         // shown by the first start
    std::vector<mt::Ref<mt::GameObject>> _pathsForBrushAnimation;      // hop targets, in order
    mt::Ref<mt::GameObject> _finalBrushTransformOfLastStartAnimation;  // the brush's end pose
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;
    float _jumpPower = 0.2f;

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    mt::Vector3 _orginalRotation{0};
    mt::Vector3 _finalStartLastPosition{0};
    mt::Vector3 _finalStartLastRotation{0};
};
