/*
 * Builds the first start of a plate model: a bowl is shown, then a cake hops to a landing node, is
 * squashed and springs back. The steps are appended, so each waits for the one before it.
 */
#include "models/catalogue/TweenPlate.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenPlate::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_bowlAtPlate", &TweenPlate::_bowlAtPlate),
        ModelField::Node("_cake", &TweenPlate::_cake),
        ModelField::Node("_firstAnimationCake", &TweenPlate::_firstAnimationCake),
    });
}

// 1 s: the hop, the squash, and the elastic spring back to its height.
void TweenPlate::InitializeSequenceStartFirst() {
    mt::GameObject* cake = _cake.Get();
    mt::GameObject* landing = _firstAnimationCake.Get();
    if (!cake || !landing) return;
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([this] {
        if (mt::GameObject* b = _bowlAtPlate.Get()) b->SetActive(true);
    });
    s.Append(mt::Tween::Jump(cake->transform(), landing->transform().position(), 1.0f, 0, 0.25f));
    // The two scale steps are relative and opposite, -0.3 and then +0.3 on Y, so they add up to
    // nothing and the cake's own height need not be known.
    s.Append(mt::Tween::BlendableScaleBy(cake->transform(), {0, -0.3f, 0}, 0.25f));
    s.Append(mt::Tween::BlendableScaleBy(cake->transform(), {0, 0.3f, 0}, 0.5f).SetEase(mt::Ease::OutElastic));
}
