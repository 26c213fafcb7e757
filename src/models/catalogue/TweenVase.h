#pragma once
// A vase whose flowers appear and sink in; it then moves to an end pose and is hidden.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"

class TweenVase : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenVase";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _redFlower;     // shown by the first start
    mt::Ref<mt::GameObject> _yellowFlower;  // shown by the first start
    mt::Ref<mt::GameObject> _flowers;       // carries both flowers; sinks into the vase
    mt::Ref<mt::GameObject> _finalVaseTransformOfLastStartAnimation;  // the vase's end pose
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;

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
