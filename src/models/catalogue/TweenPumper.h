#pragma once
// A floor pump whose handle pumps while the tyre beside it inflates; the tyre then rolls off in two steps and is hidden.
#include "models/ModelAnimationBase.h"
#include "platform/render/SkinnedMeshRenderer.h"

class TweenPumper : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _tireAtPump;  // the tyre; shown first
    mt::Ref<mt::GameObject> _handle;      // the pump's T handle, moved along its local Y
    mt::Ref<mt::SkinnedMeshRenderer> _skinnedMeshRendererTire;  // blend shape 0: flat (0) to round (100)
    ModelPose _finalTireTransformOfLastStartAnimation1;  // the tyre's two end poses
    ModelPose _finalTireTransformOfLastStartAnimation2;

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;
};
