/*
 * Builds the touch, rewind and last-start animations of a model that leaves in a single straight
 * move. InitializeAllGlobalVariables has to run before the rewind and last-start builders, which
 * use the rotation and end pose it stores. The first start adds no steps.
 */
#include "models/catalogue/TweenTier2.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenTier2::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_finalTierTransformOfLastStartAnimation", &TweenTier2::_finalTierTransformOfLastStartAnimation),
        ModelField::Vector3("_punch", &TweenTier2::_punch),
        ModelField::Int("_vibtro", &TweenTier2::_vibtro),
    });
    return fields;
}

void TweenTier2::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    // The end pose is taken here once; moving the end node afterwards does not change the stored
    // values.
    if (mt::GameObject* end = _finalTierTransformOfLastStartAnimation.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
}

void TweenTier2::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenTier2::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenTier2::InitializeSequenceStartFirst() {}

void TweenTier2::InitializeSequenceStartLast() {
    // Move and turn share one start and one duration, so the model is in its full end pose when
    // the callback hides it.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(transform(), _finalStartLastPosition, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(transform(), _finalStartLastRotation, _durationSecondStartBase))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
