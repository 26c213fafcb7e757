/*
 * Plays a pot plant's shake on touch, the turn back after it, and the straightening of its branch
 * at the first start. Each builder appends one tween to its own sequence and adds nothing when its
 * node or mesh is unset.
 */
#include "models/catalogue/TweenPotPlant.h"

#include "platform/core/GameObject.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenPotPlant::Fields() {
    return ModelField::ForModel({
        ModelField::Pose("_branchTransform", &TweenPotPlant::_branchTransform),
        ModelField::SkinnedMesh("_skinnedMeshRendererOfBranch", &TweenPotPlant::_skinnedMeshRendererOfBranch),
    });
}

void TweenPotPlant::InitializeSequenceMouseDown() {
    if (mt::GameObject* branch = _branchTransform.Get())
        _sequenceMouseDownBase.Append(mt::Tween::PunchRotation(TouchLayer(*branch), _punch, _durationMouseDownBase, _vibtro, 1.0f));
}

// The target is the rotation stored in the pose field, an absolute one, so the angle reached does
// not depend on how far the branch was turned when the rewind began.
void TweenPotPlant::InitializeSequenceMouseDownRewind() {
    if (mt::GameObject* branch = _branchTransform.Get())
        _sequenceMouseDownRewindBase.Append(mt::Tween::Rotate(branch->transform(), _branchTransform.rotation, _durationRewindBase));
}

void TweenPotPlant::InitializeSequenceStartFirst() {
    // From the weight the bend has when the tween starts, to straight.
    if (mt::SkinnedMeshRenderer* skin = _skinnedMeshRendererOfBranch.Get())
        _sequenceStartFirstAnimation.Append(mt::Tween::BlendShapeWeight(*skin, 0, 0.0f, _durationFirstStartBase));
}
