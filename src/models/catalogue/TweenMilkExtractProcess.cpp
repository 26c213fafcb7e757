/*
 * Builds a first sequence in which a cow is shown and jolted while a can is opened, filled and
 * closed, and a last one that takes the can to its end pose. Both methods append steps to
 * sequences held by the base class and check the objects they need first.
 */
#include "models/catalogue/TweenMilkExtractProcess.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenMilkExtractProcess::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_cowAtExtractProcess", &TweenMilkExtractProcess::_cowAtExtractProcess),
        ModelField::Node("_can", &TweenMilkExtractProcess::_can),
        ModelField::Node("_canCap", &TweenMilkExtractProcess::_canCap),
        ModelField::Particle("_milkPour", &TweenMilkExtractProcess::_milkPour),
        ModelField::Pose("_finalCanTransformOfLastStartAnimation", &TweenMilkExtractProcess::_finalCanTransformOfLastStartAnimation),
    });
}

// Lasts 2 s: the jolt, the cap opening, 0.8 s of milk, a pause, the cap closing.
void TweenMilkExtractProcess::InitializeSequenceStartFirst() {
    mt::GameObject* cow = _cowAtExtractProcess.Get();
    mt::GameObject* cap = _canCap.Get();
    mt::ParticleSystem* milk = _milkPour.Get();
    if (!cow || !cap || !milk) return;
    // The times add up as 0.5 + 0.25 + 0.8 + 0.2 + 0.25 = 2 s. The cap's turns are relative, -120
    // and then +120, so it ends at the angle it began with, whatever that was; changing one means
    // changing the other. The 0.2 s pause comes after the milk is stopped and before the cap
    // starts to close.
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
    // The can is the one object needed here, so this sequence does not depend on the checks of the
    // first.
    if (!can) return;
    _sequenceStartLastAnimation.Append(mt::Tween::Move(can->transform(), _finalCanTransformOfLastStartAnimation.position, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(can->transform(), _finalCanTransformOfLastStartAnimation.rotation, _durationSecondStartBase));
}
