#include "models/catalogue/TweenTier.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenTier::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_pupmperAtTier", &TweenTier::_pupmperAtTier),
        ModelField::Node("_handle", &TweenTier::_handle),
        ModelField::Pose("_finalTireTransformOfLastStartAnimation1", &TweenTier::_finalTireTransformOfLastStartAnimation1),
        ModelField::Pose("_finalTireTransformOfLastStartAnimation2", &TweenTier::_finalTireTransformOfLastStartAnimation2),
    });
}

void TweenTier::Start() {
    // The pump stands beside the tyre under the holder, so the tyre's growth does not stretch it.
    if (mt::GameObject* pump = _pupmperAtTier.Get())
        if (mt::Transform* holder = transform().parent()) pump->transform().SetParent(holder, true);
    ModelAnimationBase::Start();
}

// As the floor pump: the growth waits 0.5 s, then adds 0.25 to the local Y scale four times;
// the handle's strokes join it at its delayed place.
void TweenTier::InitializeSequenceStartFirst() {
    mt::GameObject* pump = _pupmperAtTier.Get();
    mt::GameObject* handle = _handle.Get();
    // The growth is tied to the pump: without the pump or its handle the tyre does not grow
    // either.
    if (!pump || !handle) return;
    // Growth runs from 0.5 s to 1.5 s: 4 loops of 0.25 s add 1.0 in all, so a Y scale of 1 ends at
    // 2. The handle makes 8 strokes of 0.125 s, also 1.0 s, which is one rise and fall for each
    // growth step. An even stroke count brings it back to where it began, so change both loop
    // counts together.
    _sequenceStartFirstAnimation.AppendCallback([pump] { pump->SetActive(true); })
        .Append(mt::Tween::BlendableScaleBy(transform(), {0, 0.25f, 0}, 0.25f).SetDelay(0.5f).SetLoops(4, mt::LoopType::Incremental))
        .Join(mt::Tween::BlendableLocalMoveBy(handle->transform(), {0, 0.4f, 0}, 0.125f).SetLoops(8, mt::LoopType::Yoyo));
}

void TweenTier::InitializeSequenceStartLast() {
    const float half = _durationSecondStartBase * 0.5f;
    _sequenceStartLastAnimation.Append(mt::Tween::Move(transform(), _finalTireTransformOfLastStartAnimation1.position, half))
        .Join(mt::Tween::Rotate(transform(), _finalTireTransformOfLastStartAnimation1.rotation, half))
        .Append(mt::Tween::Move(transform(), _finalTireTransformOfLastStartAnimation2.position, half))
        .Join(mt::Tween::Rotate(transform(), _finalTireTransformOfLastStartAnimation2.rotation, half))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
