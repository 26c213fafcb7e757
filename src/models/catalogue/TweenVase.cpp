/*
 * Builds the two start sequences of a vase: the first works on its flowers, the last on the vase's
 * own transform. The first therefore depends on the node fields being set, while the last needs
 * only the end pose.
 */
#include "models/catalogue/TweenVase.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenVase::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_redFlower", &TweenVase::_redFlower),
        ModelField::Node("_yellowFlower", &TweenVase::_yellowFlower),
        ModelField::Node("_flowers", &TweenVase::_flowers),
        ModelField::Pose("_finalVaseTransformOfLastStartAnimation", &TweenVase::_finalVaseTransformOfLastStartAnimation),
    });
}

void TweenVase::InitializeSequenceStartFirst() {
    mt::GameObject* red = _redFlower.Get();
    mt::GameObject* yellow = _yellowFlower.Get();
    mt::GameObject* flowers = _flowers.Get();
    // One missing node drops the whole first start, so no flower is shown without the sinking
    // move.
    if (!red || !yellow || !flowers) return;
    _sequenceStartFirstAnimation
        .AppendCallback([red, yellow] {
            // Both flowers are on before the move is reached, so the whole 0.25 s of sinking is
            // seen.
            yellow->SetActive(true);
            red->SetActive(true);
        })
        .Append(mt::Tween::BlendableLocalMoveBy(flowers->transform(), {0, -0.5f, 0}, 0.25f));
}

void TweenVase::InitializeSequenceStartLast() {
    // The turn is joined to the move, so both end together and the vase is hidden only once it has
    // arrived.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(transform(), _finalVaseTransformOfLastStartAnimation.position, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(transform(), _finalVaseTransformOfLastStartAnimation.rotation, _durationSecondStartBase))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
