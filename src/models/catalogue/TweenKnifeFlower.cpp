/*
 * Gives a knife its touch and rewind animations and a closing scene in which it hops to an end
 * pose and is deactivated. InitializeAllGlobalVariables supplies the resting rotation and the end
 * pose, so it must run before the builders that read them. The first start appends no steps.
 */
#include "models/catalogue/TweenKnifeFlower.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenKnifeFlower::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_finalKnifeTransformOfLastStartAnimation", &TweenKnifeFlower::_finalKnifeTransformOfLastStartAnimation),
        ModelField::Vector3("_punch", &TweenKnifeFlower::_punch),
        ModelField::Int("_vibtro", &TweenKnifeFlower::_vibtro),
    });
    return fields;
}

void TweenKnifeFlower::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    // If the node is unset, the stored end pose is left unchanged.
    if (mt::GameObject* end = _finalKnifeTransformOfLastStartAnimation.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
}

void TweenKnifeFlower::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenKnifeFlower::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenKnifeFlower::InitializeSequenceStartFirst() {}

// The turn is joined to the hop and lasts as long, so the knife lands in its final rotation;
// hiding is appended last so that it does not cut the hop short.
void TweenKnifeFlower::InitializeSequenceStartLast() {
    _sequenceStartLastAnimation.Append(mt::Tween::Jump(transform(), _finalStartLastPosition, 1.0f, 0, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(transform(), _finalStartLastRotation, _durationSecondStartBase))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
