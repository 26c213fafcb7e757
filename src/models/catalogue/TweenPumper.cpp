#include "models/catalogue/TweenPumper.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenPumper::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_tireAtPump", &TweenPumper::_tireAtPump),
        ModelField::Node("_handle", &TweenPumper::_handle),
        ModelField::SkinnedMesh("_skinnedMeshRendererTire", &TweenPumper::_skinnedMeshRendererTire),
        ModelField::Pose("_finalTireTransformOfLastStartAnimation1", &TweenPumper::_finalTireTransformOfLastStartAnimation1),
        ModelField::Pose("_finalTireTransformOfLastStartAnimation2", &TweenPumper::_finalTireTransformOfLastStartAnimation2),
    });
}

// The inflation waits 0.5 s and then adds 25 to the weight four times (0.5 s to 1.5 s). A join
// lines up with the delayed place of the tween before it, so the handle's four strokes (eight
// yoyo halves of 0.125 s) start with the inflation at 0.5 s and end with it at 1.5 s.
void TweenPumper::InitializeSequenceStartFirst() {
    mt::GameObject* tire = _tireAtPump.Get();
    mt::GameObject* handle = _handle.Get();
    mt::SkinnedMeshRenderer* skin = _skinnedMeshRendererTire.Get();
    // Tyre, handle and renderer are all needed, because the strokes are timed against the
    // inflation.
    if (!tire || !handle || !skin) return;
    // From a flat tyre at weight 0 the loops end at 25, 50, 75 and 100. The handle's eight halves
    // are an even number, so it finishes at the height where it began.
    _sequenceStartFirstAnimation.AppendCallback([tire] { tire->SetActive(true); })
        .Append(mt::Tween::BlendShapeWeight(*skin, 0, 25, 0.25f).SetDelay(0.5f).SetLoops(4, mt::LoopType::Incremental))
        .Join(mt::Tween::BlendableLocalMoveBy(handle->transform(), {0, 0.4f, 0}, 0.125f).SetLoops(8, mt::LoopType::Yoyo));
}

void TweenPumper::InitializeSequenceStartLast() {
    mt::GameObject* tire = _tireAtPump.Get();
    if (!tire) return;
    const float half = _durationSecondStartBase * 0.5f;
    _sequenceStartLastAnimation.Append(mt::Tween::Move(tire->transform(), _finalTireTransformOfLastStartAnimation1.position, half))
        .Join(mt::Tween::Rotate(tire->transform(), _finalTireTransformOfLastStartAnimation1.rotation, half))
        .Append(mt::Tween::Move(tire->transform(), _finalTireTransformOfLastStartAnimation2.position, half))
        .Join(mt::Tween::Rotate(tire->transform(), _finalTireTransformOfLastStartAnimation2.rotation, half))
        .AppendCallback([tire] { tire->SetActive(false); });
}
