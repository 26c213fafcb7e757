/*
 * Builds a first sequence in which a brush appears and hops from target to target, and a last one
 * that moves it to its end pose and hides it. The hops share the base duration between them, so
 * more targets mean quicker hops, not a longer scene.
 */
#include "models/catalogue/TweenPallete.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenPallete::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_brushWithPallete", &TweenPallete::_brushWithPallete),
        ModelField::NodeList("_pathsForBrushAnimation", &TweenPallete::_pathsForBrushAnimation, 1),
        ModelField::Pose("_finalBrushTransformOfLastStartAnimation", &TweenPallete::_finalBrushTransformOfLastStartAnimation),
        ModelField::Float("_jumpPower", &TweenPallete::_jumpPower, -10.0f, 10.0f),
    });
}

void TweenPallete::InitializeSequenceStartFirst() {
    mt::GameObject* brush = _brushWithPallete.Get();
    // The test for an empty list also guards the division below.
    if (!brush || _pathsForBrushAnimation.empty()) return;
    // With a base duration of 2 s and four targets a hop takes 0.5 s. The count includes null
    // targets, which are skipped below: with one of the four null, the hops last 1.5 s.
    const float hop = _durationFirstStartBase / static_cast<float>(_pathsForBrushAnimation.size());
    _sequenceStartFirstAnimation.AppendCallback([this] {
        if (mt::GameObject* b = _brushWithPallete.Get()) b->SetActive(true);
    });
    for (const mt::Ref<mt::GameObject>& target : _pathsForBrushAnimation)
        if (mt::GameObject* t = target.Get())
            _sequenceStartFirstAnimation.Append(mt::Tween::Jump(brush->transform(), t->transform().position(), _jumpPower, 0, hop));
}

void TweenPallete::InitializeSequenceStartLast() {
    mt::GameObject* brush = _brushWithPallete.Get();
    if (!brush) return;
    // Move and turn run together; the hiding waits for their end.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(brush->transform(), _finalBrushTransformOfLastStartAnimation.position, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(brush->transform(), _finalBrushTransformOfLastStartAnimation.rotation, _durationSecondStartBase))
        .AppendCallback([this] {
            if (mt::GameObject* b = _brushWithPallete.Get()) b->SetActive(false);
        });
}
