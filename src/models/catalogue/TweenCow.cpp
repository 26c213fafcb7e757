/*
 * Sends a cow in a jump to a marker's pose during the last start and hides it on landing. The
 * marker pose and the rest rotation are stored before the sequences that use them are built. The
 * first start adds no steps.
 */
#include "models/catalogue/TweenCow.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenCow::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_finalCowTransformOfLastStartAnimation", &TweenCow::_finalCowTransformOfLastStartAnimation),
        ModelField::Vector3("_punch", &TweenCow::_punch),
        ModelField::Int("_vibtro", &TweenCow::_vibtro),
    });
    return fields;
}

void TweenCow::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    // With no marker, the initial values of the two fields remain the jump's target.
    if (mt::GameObject* end = _finalCowTransformOfLastStartAnimation.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
}

void TweenCow::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenCow::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenCow::InitializeSequenceStartFirst() {}

void TweenCow::InitializeSequenceStartLast() {
    // The turn is joined to the jump with an equal duration, so the cow reaches its final rotation
    // as it lands, before the callback hides it.
    _sequenceStartLastAnimation.Append(mt::Tween::Jump(transform(), _finalStartLastPosition, 2.5f, 0, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(transform(), _finalStartLastRotation, _durationSecondStartBase))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
