#pragma once
// A floor pump whose handle pumps while the tyre beside it inflates; the tyre then rolls off in two steps and is hidden.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/render/SkinnedMeshRenderer.h"

class TweenPumper : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenPumper";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _tireAtPump;  // the tyre; shown first
    mt::Ref<mt::GameObject> _handle;      // the pump's T handle, moved along its local Y
    mt::Ref<mt::SkinnedMeshRenderer> _skinnedMeshRendererTire;  // blend shape 0: flat (0) to round (100)
    mt::Ref<mt::GameObject> _finalTireTransformOfLastStartAnimation1;  // the tyre's two end poses
    mt::Ref<mt::GameObject> _finalTireTransformOfLastStartAnimation2;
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
    mt::Vector3 _finalStartLastPosition1{0};
    mt::Vector3 _finalStartLastRotation1{0};
};
