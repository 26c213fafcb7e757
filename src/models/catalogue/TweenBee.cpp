/*
 * Reads the bee's rotation and its end pose first, then builds the sequences from those values, in
 * the order the base's Start sets. The first start sequence is left empty.
 */
#include "models/catalogue/TweenBee.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenBee::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_finalBeeTransformOfLastStartAnimation", &TweenBee::_finalBeeTransformOfLastStartAnimation),
        ModelField::Vector3("_punch", &TweenBee::_punch),
        ModelField::Int("_vibtro", &TweenBee::_vibtro),
    });
    return fields;
}

void TweenBee::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    // Copied once: the end node may lie under the bee and move with it, but the target must stay
    // fixed.
    if (mt::GameObject* end = _finalBeeTransformOfLastStartAnimation.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
}

void TweenBee::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenBee::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenBee::InitializeSequenceStartFirst() {}

void TweenBee::InitializeSequenceStartLast() {
    // Join runs the turn alongside the jump; the callback follows both, hiding the bee after 0.5
    // seconds by default.
    _sequenceStartLastAnimation.Append(mt::Tween::Jump(transform(), _finalStartLastPosition, 1.0f, 0, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(transform(), _finalStartLastRotation, _durationSecondStartBase))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
