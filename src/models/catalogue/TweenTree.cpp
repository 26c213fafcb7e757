/*
 * Fills both start sequences for a model that animates one child, the hive, while the tree itself
 * stays put. Each builder appends nothing when the hive is missing. The end pose comes from the
 * model's fields through Fields.
 */
#include "models/catalogue/TweenTree.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenTree::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_hive", &TweenTree::_hive),
        ModelField::Pose("_finalHiveTransformOfLastStartAnimation", &TweenTree::_finalHiveTransformOfLastStartAnimation),
    });
}

void TweenTree::InitializeSequenceStartFirst() {
    mt::GameObject* hive = _hive.Get();
    if (!hive) return;
    // The fixed times add up to 2 s: punch 0.5, rest 0.25, shake 1 with the shrink to 0.8 joined
    // to it, rest 0.25.
    _sequenceStartFirstAnimation.Append(mt::Tween::PunchRotation(hive->transform(), {-20, 0, 0}, 0.5f, 8, 1.0f))
        .AppendInterval(0.25f)
        .Append(mt::Tween::ShakePosition(hive->transform(), 1.0f, {0.25f, 0, 0.25f}, 10, 90.0f, true))
        .Join(mt::Tween::Scale(hive->transform(), 0.8f, 1.0f))
        .AppendInterval(0.25f);
}

void TweenTree::InitializeSequenceStartLast() {
    mt::GameObject* hive = _hive.Get();
    if (!hive) return;
    _sequenceStartLastAnimation.Append(mt::Tween::Move(hive->transform(), _finalHiveTransformOfLastStartAnimation.position, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(hive->transform(), _finalHiveTransformOfLastStartAnimation.rotation, _durationSecondStartBase))
        .AppendCallback([this] {
            // Looked up again when the callback runs, because the sequence is played later than it
            // is built.
            if (mt::GameObject* h = _hive.Get()) h->SetActive(false);
        });
}
