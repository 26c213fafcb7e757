/*
 * Builds a table's touch and rewind animations and a first start in which a vase appears and falls
 * with a bounce. The rewind needs the rotation stored by InitializeAllGlobalVariables; the last
 * start adds no steps.
 */
#include "models/catalogue/TweenTable.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenTable::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_vaseAtTable", &TweenTable::_vaseAtTable),
        ModelField::Vector3("_punch", &TweenTable::_punch),
        ModelField::Int("_vibtro", &TweenTable::_vibtro),
    });
    return fields;
}

void TweenTable::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenTable::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenTable::InitializeAllGlobalVariables() { _orginalRotation = transform().eulerAngles(); }

void TweenTable::InitializeSequenceStartFirst() {
    mt::GameObject* vase = _vaseAtTable.Get();
    if (!vase) return;
    // The move is an offset, not a target: a vase at height 2.0 comes to rest at 1.1, so the scene
    // has to place it 0.9 above its resting height.
    _sequenceStartFirstAnimation.AppendCallback([vase] { vase->SetActive(true); })
        .Append(mt::Tween::BlendableMoveBy(vase->transform(), {0, -0.9f, 0}, 0.5f).SetEase(mt::Ease::OutBounce));
}

void TweenTable::InitializeSequenceStartLast() {}
