/*
 * Builds both sequences by walking lists of scene objects whose transforms serve as targets: knife
 * poses first, then the opened rotation and end place of the piece with the same index. Target
 * values are read while a sequence is built, so moving a target object afterwards does not change
 * the animation. Strokes and pieces are appended one by one, so the order of each list is the
 * order of play.
 */
#include "models/catalogue/TweenWatermelon.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenWatermelon::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_knifeMainAtWatermelon", &TweenWatermelon::_knifeMainAtWatermelon),
        ModelField::NodeList("_knifeTransfoms", &TweenWatermelon::_knifeTransfoms, 1),
        ModelField::NodeList("_waterMelonParts", &TweenWatermelon::_waterMelonParts, 1),
        ModelField::NodeList("_waterMelonPartRotationTransforms", &TweenWatermelon::_waterMelonPartRotationTransforms, 1)
            .AtLeastAs("_waterMelonParts"),
        ModelField::NodeList("_finalMelonLastAnimationTransforms", &TweenWatermelon::_finalMelonLastAnimationTransforms, 1)
            .AtLeastAs("_waterMelonParts"),
    });
}

void TweenWatermelon::InitializeSequenceStartFirst() {
    mt::GameObject* knife = _knifeMainAtWatermelon.Get();
    if (!knife) return;
    // The time of one step, not of the whole start: three knife poses and two pieces last 5d.
    const float d = _durationFirstStartBase;
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([this] {
        if (mt::GameObject* k = _knifeMainAtWatermelon.Get()) k->SetActive(true);
    });
    for (const mt::Ref<mt::GameObject>& pose : _knifeTransfoms) {
        mt::GameObject* p = pose.Get();
        // An empty entry is skipped and takes no time; the knife goes straight on to the next
        // pose.
        if (!p) continue;
        s.Append(mt::Tween::Move(knife->transform(), p->transform().position(), d));
        s.Join(mt::Tween::Rotate(knife->transform(), p->transform().eulerAngles(), d));
    }
    // The reader makes sure each piece has its rotation; pieces past a shorter list stay put.
    for (size_t i = 0; i < _waterMelonParts.size() && i < _waterMelonPartRotationTransforms.size(); ++i) {
        mt::GameObject* piece = _waterMelonParts[i].Get();
        mt::GameObject* open = _waterMelonPartRotationTransforms[i].Get();
        if (piece && open) s.Append(mt::Tween::Rotate(piece->transform(), open->transform().eulerAngles(), d));
    }
}

// Lasts D2: each of the n pieces takes D2 / n in turn.
void TweenWatermelon::InitializeSequenceStartLast() {
    mt::Sequence& s = _sequenceStartLastAnimation;
    // Keeps the division below from dividing by zero.
    if (!_waterMelonParts.empty()) {
        // With a base of 1.2 s and four pieces each gets 0.3 s. The share counts every piece, so
        // if one is skipped below the others keep 0.3 s and the moves end after 0.9 s.
        const float each = _durationSecondStartBase / static_cast<float>(_waterMelonParts.size());
        for (size_t i = 0; i < _waterMelonParts.size() && i < _finalMelonLastAnimationTransforms.size(); ++i) {
            mt::GameObject* piece = _waterMelonParts[i].Get();
            mt::GameObject* end = _finalMelonLastAnimationTransforms[i].Get();
            if (!piece || !end) continue;
            s.Append(mt::Tween::Move(piece->transform(), end->transform().position(), each));
            s.Join(mt::Tween::Rotate(piece->transform(), end->transform().eulerAngles(), each));
        }
    }
    // Stands outside the check for pieces, so the model is hidden even when there are none to
    // move.
    s.AppendCallback([this] { gameObject().SetActive(false); });
}
