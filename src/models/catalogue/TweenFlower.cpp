/*
 * Builds two sequences for the flowers. In the first start the knife's sweep and both falls
 * overlap; in the last start the flowers hop away one after the other and are then hidden. The
 * marker nodes and poses only supply target values, which are read while the sequences are built.
 */
#include "models/catalogue/TweenFlower.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenFlower::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_knifeAtFlower", &TweenFlower::_knifeAtFlower),
        ModelField::Node("_redFlower", &TweenFlower::_redFlower),
        ModelField::Node("_yellowFlower", &TweenFlower::_yellowFlower),
        ModelField::Node("_firstAnimationRedFlower", &TweenFlower::_firstAnimationRedFlower),
        ModelField::Node("_firstAnimationYellowFlower", &TweenFlower::_firstAnimationYellowFlower),
        ModelField::Pose("_finalRedFlowerTransformOfLastStartAnimation", &TweenFlower::_finalRedFlowerTransformOfLastStartAnimation),
        ModelField::Pose("_finalYellowFlowerTransformOfLastStartAnimation",
                         &TweenFlower::_finalYellowFlowerTransformOfLastStartAnimation),
    });
}

// The knife sweeps for 0.5 s; the yellow flower falls from 0.15 s to 0.40 s, and the red one is
// joined to the yellow one's delayed place, so it falls from 0.35 s to 0.60 s: the scene lasts
// 0.6 s.
void TweenFlower::InitializeSequenceStartFirst() {
    mt::GameObject* knife = _knifeAtFlower.Get();
    mt::GameObject* red = _redFlower.Get();
    mt::GameObject* yellow = _yellowFlower.Get();
    // The markers are needed as well as the flowers: without one of them the knife is not even
    // shown.
    if (!knife || !red || !yellow || !_firstAnimationRedFlower || !_firstAnimationYellowFlower) return;
    // The other times are shares of this one. Yellow waits 0.5 * 0.3 = 0.15 s; red's own wait is
    // 0.5 * 0.4 = 0.2 s, counted from yellow's start, hence 0.35 s. Changing yellow's delay
    // therefore shifts red too.
    constexpr float kKnife = 0.5f;
    _sequenceStartFirstAnimation.AppendCallback([knife] { knife->SetActive(true); })
        .Append(mt::Tween::BlendableRotateBy(knife->transform(), {0, -120, 0}, kKnife).SetEase(mt::Ease::Linear))
        .Join(mt::Tween::Rotate(yellow->transform(), _firstAnimationYellowFlower->transform().eulerAngles(), kKnife * 0.5f)
                  .SetDelay(kKnife * 0.3f))
        .Join(mt::Tween::Rotate(red->transform(), _firstAnimationRedFlower->transform().eulerAngles(), kKnife * 0.5f)
                  .SetDelay(kKnife * 0.4f));
}

void TweenFlower::InitializeSequenceStartLast() {
    mt::GameObject* red = _redFlower.Get();
    mt::GameObject* yellow = _yellowFlower.Get();
    if (!red || !yellow) return;
    // The length of one flower's hop, not of the scene: red is appended after yellow, so the two
    // take twice this.
    const float d = _durationSecondStartBase;
    _sequenceStartLastAnimation.Append(mt::Tween::Jump(yellow->transform(), _finalYellowFlowerTransformOfLastStartAnimation.position, 1.0f, 0, d))
        .Join(mt::Tween::Rotate(yellow->transform(), _finalYellowFlowerTransformOfLastStartAnimation.rotation, d))
        .Append(mt::Tween::Jump(red->transform(), _finalRedFlowerTransformOfLastStartAnimation.position, 1.0f, 0, d))
        .Join(mt::Tween::Rotate(red->transform(), _finalRedFlowerTransformOfLastStartAnimation.rotation, d))
        .AppendCallback([red, yellow] {
            // Both are hidden together at the very end, so yellow rests at its end pose while red
            // hops.
            yellow->SetActive(false);
            red->SetActive(false);
        });
}
