/*
 * Declares a model that animates its branch in two ways: by turning the branch node and by
 * changing a blend shape weight.
 */
#pragma once
// A pot plant whose bent branch straightens.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"

namespace mt {
// Naming the type is enough for the reference member below; the .cpp includes the full definition.
class SkinnedMeshRenderer;
}

class TweenPotPlant : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenPotPlant";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _branchTransform;
    mt::Ref<mt::SkinnedMeshRenderer> _skinnedMeshRendererOfBranch;  // blend shape 0 is the bend
    mt::Vector3 _punch{0, 20, 0};
    int _vibtro = 10;

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

    // World rotation of the branch, not of the model, as setup found it; the target of the rewind.
    mt::Vector3 _orginalStemRotation{0};
};
