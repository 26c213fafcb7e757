/*
 * Builds the animations of a tree and its hive. The touch and rewind use the tree's own settings
 * and stored rotation, while both start sequences drive the hive alone.
 * InitializeAllGlobalVariables has to run before the rewind and last-start builders, which read
 * the values it stores.
 */
#include "models/catalogue/TweenTree.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenTree::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_hive", &TweenTree::_hive),
        ModelField::Node("_finalHiveTransformOfLastStartAnimation", &TweenTree::_finalHiveTransformOfLastStartAnimation),
        ModelField::Vector3("_punch", &TweenTree::_punch),
        ModelField::Int("_vibtro", &TweenTree::_vibtro),
    });
    return fields;
}

void TweenTree::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    if (mt::GameObject* end = _finalHiveTransformOfLastStartAnimation.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
}

void TweenTree::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenTree::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenTree::InitializeSequenceStartFirst() {
    mt::GameObject* hive = _hive.Get();
    if (!hive) return;
    // Takes 2.0 s: a 0.5 s jolt, a 0.25 s rest, 1.0 s of shaking, and a last 0.25 s rest that only
    // lengthens the sequence. The shake has no Y strength, so the hive does not bob up and down,
    // and the joined scaling takes it to 0.8 over the same second.
    _sequenceStartFirstAnimation.Append(mt::Tween::PunchRotation(hive->transform(), {-20, 0, 0}, 0.5f, 8, 1.0f))
        .AppendInterval(0.25f)
        .Append(mt::Tween::ShakePosition(hive->transform(), 1.0f, {0.25f, 0, 0.25f}, 10, 90.0f, true))
        .Join(mt::Tween::Scale(hive->transform(), 0.8f, 1.0f))
        .AppendInterval(0.25f);
}

void TweenTree::InitializeSequenceStartLast() {
    mt::GameObject* hive = _hive.Get();
    if (!hive) return;
    // The scale is not touched here, so the hive leaves at the size it has by then.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(hive->transform(), _finalStartLastPosition, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(hive->transform(), _finalStartLastRotation, _durationSecondStartBase))
        .AppendCallback([this] {
            // The hive is looked up again when the callback runs, so one that has gone by then is
            // passed over.
            if (mt::GameObject* h = _hive.Get()) h->SetActive(false);
        });
}
