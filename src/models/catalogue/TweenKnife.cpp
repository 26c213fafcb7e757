/*
 * Gives a knife its touch and rewind animations and a closing scene that takes it to an end pose
 * and deactivates it. The resting rotation and end pose are read from the scene by
 * InitializeAllGlobalVariables, so the builders that use them must come after it. The first start
 * appends no steps.
 */
#include "models/catalogue/TweenKnife.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenKnife::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_finalKnifeTransformOfLastStartAnimation", &TweenKnife::_finalKnifeTransformOfLastStartAnimation),
        ModelField::Vector3("_punch", &TweenKnife::_punch),
        ModelField::Int("_vibtro", &TweenKnife::_vibtro),
    });
    return fields;
}

void TweenKnife::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    // The node serves only as a marker: its world position and angles are stored, and it is not
    // moved itself.
    if (mt::GameObject* end = _finalKnifeTransformOfLastStartAnimation.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
}

void TweenKnife::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenKnife::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenKnife::InitializeSequenceStartFirst() {}

// Moves and turns to the end pose, then hides.
void TweenKnife::InitializeSequenceStartLast() {
    // Both tweens use the same duration, so the knife finishes turning just as it arrives, and the
    // callback after them then hides it.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(transform(), _finalStartLastPosition, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(transform(), _finalStartLastRotation, _durationSecondStartBase))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
