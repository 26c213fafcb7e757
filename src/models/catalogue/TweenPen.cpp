/*
 * Gives a pen the shared touch and rewind, and a last start that carries it to an end pose and
 * hides it. Setup stores the pen's own rotation for the rewind and the end node's pose for the
 * last start, so it has to run before those sequences are built.
 */
#include "models/catalogue/TweenPen.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenPen::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_finalPenTransformOfLastStartAnimation", &TweenPen::_finalPenTransformOfLastStartAnimation),
        ModelField::Vector3("_punch", &TweenPen::_punch),
        ModelField::Int("_vibtro", &TweenPen::_vibtro),
    });
    return fields;
}

void TweenPen::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    // Without an end node both members keep the values they had.
    if (mt::GameObject* end = _finalPenTransformOfLastStartAnimation.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
}

void TweenPen::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenPen::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

// Adds no steps: the pen has no first start of its own.
void TweenPen::InitializeSequenceStartFirst() {}

void TweenPen::InitializeSequenceStartLast() {
    // The turn is joined to the move, so both take the same time and the pen disappears after
    // them.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(transform(), _finalStartLastPosition, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(transform(), _finalStartLastRotation, _durationSecondStartBase))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
