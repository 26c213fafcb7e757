#pragma once
// A pot plant whose bent branch straightens.
#include "models/ModelAnimationBase.h"

namespace mt {
// Naming the type is enough for the reference member below; the .cpp includes the full definition.
class SkinnedMeshRenderer;
}

class TweenPotPlant : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();
    // A gentler, longer shake than the usual touch.
    TweenPotPlant() {
        _punch = {0, 20, 0};
        _vibtro = 10;
    }

    ModelPose _branchTransform;
    mt::Ref<mt::SkinnedMeshRenderer> _skinnedMeshRendererOfBranch;  // blend shape 0 is the bend

protected:
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
};
