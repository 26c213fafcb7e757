/*
 * Mounts a tyre on a rim with a crowbar and later sends the wheel away. The first start is one
 * chain: the rim is lifted, the tyre moved in, the rim lowered and the bar worked at two places,
 * and its last step makes the rim a child of the tyre. The last start relies on that step, as it
 * moves and hides the tyre alone and the rim goes with its parent.
 */
#include "models/catalogue/TweenRim.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenRim::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_tireAtRim", &TweenRim::_tireAtRim),
        ModelField::Node("_rim", &TweenRim::_rim),
        ModelField::Node("_crowBar", &TweenRim::_crowBar),
        ModelField::Node("_firstAnimationCrow", &TweenRim::_firstAnimationCrow),
        ModelField::Node("_firstAnimationCrow1", &TweenRim::_firstAnimationCrow1),
        ModelField::Node("_firstAnimationCrow2", &TweenRim::_firstAnimationCrow2),
        ModelField::Node("_firstAnimationTire", &TweenRim::_firstAnimationTire),
        ModelField::Pose("_finalTireTransformOfLastStartAnimation", &TweenRim::_finalTireTransformOfLastStartAnimation),
    });
}

void TweenRim::InitializeSequenceStartFirst() {
    mt::GameObject* tire = _tireAtRim.Get();
    mt::GameObject* rim = _rim.Get();
    mt::GameObject* bar = _crowBar.Get();
    // With any of the seven nodes unset nothing is appended, not even the callback that shows the
    // tyre.
    if (!tire || !rim || !bar || !_firstAnimationCrow || !_firstAnimationCrow1 || !_firstAnimationCrow2 || !_firstAnimationTire)
        return;
    mt::Transform& crow = _firstAnimationCrow->transform();
    mt::Transform& crow1 = _firstAnimationCrow1->transform();
    mt::Transform& crow2 = _firstAnimationCrow2->transform();
    // Lasts 2.25 s: five moves of 0.25 s one after another, and two pryings of 4 x 0.125 = 0.5 s.
    // The yoyo count is even, so each prying leaves the bar at the angle it started from, and the
    // rim's +0.69 and -0.69 cancel out.
    _sequenceStartFirstAnimation.AppendCallback([tire] { tire->SetActive(true); })
        .Append(mt::Tween::BlendableMoveBy(rim->transform(), {0, 0.69f, 0}, 0.25f))
        .Join(mt::Tween::Move(bar->transform(), crow.position(), 0.25f))
        .Join(mt::Tween::Rotate(bar->transform(), crow.eulerAngles(), 0.25f))
        .Append(mt::Tween::Move(tire->transform(), _firstAnimationTire->transform().position(), 0.25f))
        .Append(mt::Tween::BlendableMoveBy(rim->transform(), {0, -0.69f, 0}, 0.25f))
        .Append(mt::Tween::Move(bar->transform(), crow1.position(), 0.25f))
        .Join(mt::Tween::Rotate(bar->transform(), crow1.eulerAngles(), 0.25f))
        .Append(mt::Tween::BlendableRotateBy(bar->transform(), {0, 0, -20}, 0.125f).SetLoops(4, mt::LoopType::Yoyo))
        .Append(mt::Tween::Move(bar->transform(), crow2.position(), 0.25f))
        .Join(mt::Tween::Rotate(bar->transform(), crow2.eulerAngles(), 0.25f))
        .Append(mt::Tween::BlendableRotateBy(bar->transform(), {0, 0, -20}, 0.125f).SetLoops(4, mt::LoopType::Yoyo))
        // From here the rim rides in the tyre.
        .AppendCallback([tire, rim] { rim->transform().SetParent(&tire->transform(), true); });
}

// The hiding callback is appended after the joined pair, so it runs when both the move and the
// turn are done.
void TweenRim::InitializeSequenceStartLast() {
    mt::GameObject* tire = _tireAtRim.Get();
    if (!tire) return;
    _sequenceStartLastAnimation.Append(mt::Tween::Move(tire->transform(), _finalTireTransformOfLastStartAnimation.position, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(tire->transform(), _finalTireTransformOfLastStartAnimation.rotation, _durationSecondStartBase))
        .AppendCallback([tire] { tire->SetActive(false); });
}
