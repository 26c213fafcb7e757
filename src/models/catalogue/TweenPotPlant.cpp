/*
 * Straightens a plant's branch by fading out a blend shape, and shakes that branch on touch. The
 * touch and the rewind work on the branch node, not on the whole model, so they fill the base
 * sequences directly. The rewind needs the rotation that setup stored.
 */
#include "models/catalogue/TweenPotPlant.h"

#include "platform/core/GameObject.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenPotPlant::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_branchTransform", &TweenPotPlant::_branchTransform),
        ModelField::SkinnedMesh("_skinnedMeshRendererOfBranch", &TweenPotPlant::_skinnedMeshRendererOfBranch),
        ModelField::Vector3("_punch", &TweenPotPlant::_punch),
        ModelField::Int("_vibtro", &TweenPotPlant::_vibtro),
    });
    return fields;
}

void TweenPotPlant::InitializeAllGlobalVariables() {
    // Must be read while the branch is at rest; a value taken during a punch would become the pose
    // that the rewind returns to.
    if (mt::GameObject* branch = _branchTransform.Get()) _orginalStemRotation = branch->transform().eulerAngles();
}

void TweenPotPlant::InitializeSequenceMouseDown() {
    if (mt::GameObject* branch = _branchTransform.Get())
        _sequenceMouseDownBase.Append(mt::Tween::PunchRotation(branch->transform(), _punch, _durationMouseDownBase, _vibtro, 1.0f));
}

// Turns to the stored rotation instead of undoing the punch, so it ends at the rest pose wherever
// the punch was cut off.
void TweenPotPlant::InitializeSequenceMouseDownRewind() {
    if (mt::GameObject* branch = _branchTransform.Get())
        _sequenceMouseDownRewindBase.Append(mt::Tween::Rotate(branch->transform(), _orginalStemRotation, _durationRewindBase));
}

// Without a renderer the sequence stays empty.
void TweenPotPlant::InitializeSequenceStartFirst() {
    // From the weight the bend has when the tween starts, to straight.
    if (mt::SkinnedMeshRenderer* skin = _skinnedMeshRendererOfBranch.Get())
        _sequenceStartFirstAnimation.Append(mt::Tween::BlendShapeWeight(*skin, 0, 0.0f, _durationFirstStartBase));
}

void TweenPotPlant::InitializeSequenceStartLast() {}
