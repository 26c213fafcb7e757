/*
 * Fills the sequences for a cow being milked into a can. The first start works on the cow, the
 * can's cap and the milk particles; the last start works on the can alone and needs the end pose
 * that InitializeAllGlobalVariables has read from the scene before. The sequences are independent
 * otherwise: a missing node leaves the one that needs it empty and does not stop the other.
 */
#include "models/catalogue/TweenMilkExtractProcess.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenMilkExtractProcess::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_cowAtExtractProcess", &TweenMilkExtractProcess::_cowAtExtractProcess),
        ModelField::Node("_can", &TweenMilkExtractProcess::_can),
        ModelField::Node("_canCap", &TweenMilkExtractProcess::_canCap),
        ModelField::Particle("_milkPour", &TweenMilkExtractProcess::_milkPour),
        ModelField::Node("_finalCanTransformOfLastStartAnimation", &TweenMilkExtractProcess::_finalCanTransformOfLastStartAnimation),
        ModelField::Vector3("_punch", &TweenMilkExtractProcess::_punch),
        ModelField::Int("_vibtro", &TweenMilkExtractProcess::_vibtro),
    });
    return fields;
}

void TweenMilkExtractProcess::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenMilkExtractProcess::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenMilkExtractProcess::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    // With no end node the pose stays at zero, and the last start would aim there.
    if (mt::GameObject* end = _finalCanTransformOfLastStartAnimation.Get()) {
        _finalStartLastPosition = end->transform().position();
        _finalStartLastRotation = end->transform().eulerAngles();
    }
}

// Lasts 2 s: the jolt, the cap opening, 0.8 s of milk, a pause, the cap closing.
void TweenMilkExtractProcess::InitializeSequenceStartFirst() {
    mt::GameObject* cow = _cowAtExtractProcess.Get();
    mt::GameObject* cap = _canCap.Get();
    mt::ParticleSystem* milk = _milkPour.Get();
    // One missing node leaves the whole first start empty, since the steps make sense only
    // together.
    if (!cow || !cap || !milk) return;
    // The steps add up as 0.5 + 0.25 + 0.8 + 0.2 + 0.25 = 2 s. The cap turns by -120 and later by
    // +120 degrees, relative to where it is, so it ends at its starting angle; change both
    // together.
    _sequenceStartFirstAnimation.AppendCallback([cow] { cow->SetActive(true); })
        .Append(mt::Tween::PunchRotation(cow->transform(), {0, 0, 20}, 0.5f, 10, 1.0f))
        .Append(mt::Tween::BlendableLocalRotateBy(cap->transform(), {0, 0, -120}, 0.25f))
        .AppendCallback([milk] { milk->Play(); })
        .AppendInterval(0.8f)
        .AppendCallback([milk] { milk->Stop(); })
        .AppendInterval(0.2f)
        .Append(mt::Tween::BlendableLocalRotateBy(cap->transform(), {0, 0, 120}, 0.25f));
}

// The can stays where it arrives: nothing is hidden.
void TweenMilkExtractProcess::InitializeSequenceStartLast() {
    mt::GameObject* can = _can.Get();
    if (!can) return;
    // The move and the turn run side by side for the same time, set by the base class.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(can->transform(), _finalStartLastPosition, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(can->transform(), _finalStartLastRotation, _durationSecondStartBase));
}
