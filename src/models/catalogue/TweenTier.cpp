/*
 * Builds the animations of a tyre that a pump inflates and that then leaves in two legs. Start
 * moves the pump out of the tyre's hierarchy, stores the poses and only then builds the four
 * sequences from them. The first start grows the tyre while the handle goes up and down; the last
 * start visits two stored poses and hides the tyre.
 */
#include "models/catalogue/TweenTier.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenTier::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_pupmperAtTier", &TweenTier::_pupmperAtTier),
        ModelField::Node("_handle", &TweenTier::_handle),
        ModelField::Node("_finalTireTransformOfLastStartAnimation1", &TweenTier::_finalTireTransformOfLastStartAnimation1),
        ModelField::Node("_finalTireTransformOfLastStartAnimation2", &TweenTier::_finalTireTransformOfLastStartAnimation2),
        ModelField::Vector3("_punch", &TweenTier::_punch),
        ModelField::Int("_vibtro", &TweenTier::_vibtro),
    });
    return fields;
}

void TweenTier::Start() {
    // The pump stands beside the tyre under the holder, so the tyre's growth does not stretch it.
    if (mt::GameObject* pump = _pupmperAtTier.Get())
        if (mt::Transform* holder = transform().parent()) pump->transform().SetParent(holder, true);
    // The poses come first because the rewind and last-start builders read the stored fields as
    // they build; run later, it would leave them with the values from before.
    InitializeAllGlobalVariables();
    InitializeSequenceMouseDown();
    InitializeSequenceMouseDownRewind();
    InitializeSequenceStartFirst();
    InitializeSequenceStartLast();
}

void TweenTier::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenTier::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenTier::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    if (mt::GameObject* end = _finalTireTransformOfLastStartAnimation1.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
    if (mt::GameObject* end = _finalTireTransformOfLastStartAnimation2.Get()) {
        _finalStartLastPosition1 = end->transform().position();
        _finalStartLastRotation1 = end->transform().eulerAngles();
    }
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
    // Each leg gets half the time: with a duration of 1 s the tyre reaches the first pose at 0.5 s
    // and the second at 1 s, and is hidden there.
    const float half = _durationSecondStartBase * 0.5f;
    _sequenceStartLastAnimation.Append(mt::Tween::Move(transform(), _finalStartLastPosition, half))
        .Join(mt::Tween::Rotate(transform(), _finalStartLastRotation, half))
        .Append(mt::Tween::Move(transform(), _finalStartLastPosition1, half))
        .Join(mt::Tween::Rotate(transform(), _finalStartLastRotation1, half))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
