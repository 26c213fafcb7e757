/*
 * Builds the animations of a vase: the first start shows two flowers and lowers their common node,
 * and the last start takes the whole vase to its end pose and hides it.
 * InitializeAllGlobalVariables supplies the rotation for the rewind and the pose for the last
 * start, so it has to run before those builders.
 */
#include "models/catalogue/TweenVase.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenVase::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_redFlower", &TweenVase::_redFlower),
        ModelField::Node("_yellowFlower", &TweenVase::_yellowFlower),
        ModelField::Node("_flowers", &TweenVase::_flowers),
        ModelField::Node("_finalVaseTransformOfLastStartAnimation", &TweenVase::_finalVaseTransformOfLastStartAnimation),
        ModelField::Vector3("_punch", &TweenVase::_punch),
        ModelField::Int("_vibtro", &TweenVase::_vibtro),
    });
    return fields;
}

void TweenVase::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenVase::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenVase::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    // Without an end node the end position and rotation stay at their initial zeros.
    if (mt::GameObject* end = _finalVaseTransformOfLastStartAnimation.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
}

void TweenVase::InitializeSequenceStartFirst() {
    mt::GameObject* red = _redFlower.Get();
    mt::GameObject* yellow = _yellowFlower.Get();
    mt::GameObject* flowers = _flowers.Get();
    // One missing node cancels the whole first start, so a single flower is not shown on its own.
    if (!red || !yellow || !flowers) return;
    _sequenceStartFirstAnimation
        .AppendCallback([red, yellow] {
            yellow->SetActive(true);
            // Both flowers are shown before the move begins, so the whole 0.25 s descent is
            // visible. It is a local offset: a node at local Y 0.5 ends at 0.
            red->SetActive(true);
        })
        .Append(mt::Tween::BlendableLocalMoveBy(flowers->transform(), {0, -0.5f, 0}, 0.25f));
}

void TweenVase::InitializeSequenceStartLast() {
    // The callback hides the vase's own object, not just the flowers, once the joined move and
    // turn are done.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(transform(), _finalStartLastPosition, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(transform(), _finalStartLastRotation, _durationSecondStartBase))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
