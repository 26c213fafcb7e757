/*
 * Shows a vase at the first start and drops it by 0.9 in Y over 0.5 s with a bounce; the move is
 * relative, so the vase must be placed 0.9 above its resting height.
 */
#include "models/catalogue/TweenTable.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenTable::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_vaseAtTable", &TweenTable::_vaseAtTable),
    });
}

void TweenTable::InitializeSequenceStartFirst() {
    mt::GameObject* vase = _vaseAtTable.Get();
    if (!vase) return;
    _sequenceStartFirstAnimation.AppendCallback([vase] { vase->SetActive(true); })
        .Append(mt::Tween::BlendableMoveBy(vase->transform(), {0, -0.9f, 0}, 0.5f).SetEase(mt::Ease::OutBounce));
}
