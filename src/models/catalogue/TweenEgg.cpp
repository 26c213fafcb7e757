/*
 * Builds the touch, rewind and closing animations of a model whose first start appends no steps.
 * InitializeAllGlobalVariables stores the resting rotation and the end node's pose, so it must run
 * before the rewind and closing builders read them. The closing scene ends by deactivating the
 * model itself.
 */
#include "models/catalogue/TweenEgg.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenEgg::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_finalEggTransformOfLastStartAnimation", &TweenEgg::_finalEggTransformOfLastStartAnimation),
        ModelField::Vector3("_punch", &TweenEgg::_punch),
        ModelField::Int("_vibtro", &TweenEgg::_vibtro),
    });
    return fields;
}

void TweenEgg::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    // Without an end node both stored values keep what they held before.
    if (mt::GameObject* end = _finalEggTransformOfLastStartAnimation.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
}

void TweenEgg::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenEgg::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenEgg::InitializeSequenceStartFirst() {}

// Moves and turns to the end pose, then hides.
void TweenEgg::InitializeSequenceStartLast() {
    // Rotate is joined to Move, so both share one time span, and the appended callback hides the
    // model only after they end.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(transform(), _finalStartLastPosition, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(transform(), _finalStartLastRotation, _durationSecondStartBase))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
