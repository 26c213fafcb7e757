/*
 * Builds the touch, rewind and last-start animations of a stick. InitializeAllGlobalVariables
 * reads the poses that the rewind and last-start builders use, so it has to run before them. The
 * last start takes the stick to its end pose and hides it.
 */
#include "models/catalogue/TweenStick.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenStick::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_finalStickTransformOfLastStartAnimation", &TweenStick::_finalStickTransformOfLastStartAnimation),
        ModelField::Vector3("_punch", &TweenStick::_punch),
        ModelField::Int("_vibtro", &TweenStick::_vibtro),
    });
    return fields;
}

void TweenStick::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    // With no end node the two fields keep the values they already had.
    if (mt::GameObject* end = _finalStickTransformOfLastStartAnimation.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
}

void TweenStick::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenStick::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenStick::InitializeSequenceStartFirst() {}

void TweenStick::InitializeSequenceStartLast() {
    // The turn is joined to the jump and has the same duration, so both are over before the
    // callback hides the stick.
    _sequenceStartLastAnimation.Append(mt::Tween::Jump(transform(), _finalStartLastPosition, 1.0f, 0, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(transform(), _finalStartLastRotation, _durationSecondStartBase))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
