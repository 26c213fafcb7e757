/*
 * Gives a saw the shared touch and rewind, and a last start that takes it to an end pose. Setup
 * reads the saw's rotation and the end node's pose first, because the tweens are built from those
 * stored values.
 */
#include "models/catalogue/TweenSaw.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenSaw::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_finalSawTransformOfLastStartAnimation", &TweenSaw::_finalSawTransformOfLastStartAnimation),
        ModelField::Vector3("_punch", &TweenSaw::_punch),
        ModelField::Int("_vibtro", &TweenSaw::_vibtro),
    });
    return fields;
}

void TweenSaw::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    // Without an end node both members keep the values they had.
    if (mt::GameObject* end = _finalSawTransformOfLastStartAnimation.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
}

void TweenSaw::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenSaw::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

// Adds no steps: the saw has no first start of its own.
void TweenSaw::InitializeSequenceStartFirst() {}

// Moves and turns to the end pose, then hides.
void TweenSaw::InitializeSequenceStartLast() {
    // Position and rotation run side by side for the same time; the callback waits for both.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(transform(), _finalStartLastPosition, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(transform(), _finalStartLastRotation, _durationSecondStartBase))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
