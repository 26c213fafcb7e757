/*
 * Carries a brush to the pose of a marker object in the last start and hides it there. The
 * marker's world pose and the brush's rest rotation are read first, since the rewind and the last
 * start are built from those stored values. The first start adds no steps.
 */
#include "models/catalogue/TweenBrush.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenBrush::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_finalBrushTransformOfLastStartAnimation", &TweenBrush::_finalBrushTransformOfLastStartAnimation),
        ModelField::Vector3("_punch", &TweenBrush::_punch),
        ModelField::Int("_vibtro", &TweenBrush::_vibtro),
    });
    return fields;
}

void TweenBrush::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    // Without a marker the stored pose keeps its initial values, which then serve as the target.
    if (mt::GameObject* end = _finalBrushTransformOfLastStartAnimation.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
}

void TweenBrush::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenBrush::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenBrush::InitializeSequenceStartFirst() {}

// Moves and turns to the end pose, then hides.
void TweenBrush::InitializeSequenceStartLast() {
    // Move and turn share one duration, so the brush is hidden when both are complete.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(transform(), _finalStartLastPosition, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(transform(), _finalStartLastRotation, _durationSecondStartBase))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
