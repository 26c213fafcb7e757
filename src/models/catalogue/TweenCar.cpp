/*
 * Builds the car's first start as one chain of steps, each waiting for the one before, so the tyre
 * is in place before the car moves off. The whole takes 2 s: 0.25 tilt, 0.25 tyre, then 0.5 and
 * 1.0 for the drive.
 */
#include "models/catalogue/TweenCar.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenCar::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_tireAtCar", &TweenCar::_tireAtCar),
        ModelField::Particle("_smokeParticle", &TweenCar::_smokeParticle),
        ModelField::Node("_firstAnimationTire1", &TweenCar::_firstAnimationTire1),
        ModelField::Node("_firstAnimationCar1", &TweenCar::_firstAnimationCar1),
        ModelField::Node("_firstAnimationCar2", &TweenCar::_firstAnimationCar2),
    });
}

// The tilt is a relative turn that nothing turns back: the car stays tilted after it.
void TweenCar::InitializeSequenceStartFirst() {
    mt::GameObject* tire = _tireAtCar.Get();
    mt::ParticleSystem* smoke = _smokeParticle.Get();
    // One missing reference leaves out the whole scene, not just its own step.
    if (!tire || !smoke || !_firstAnimationTire1 || !_firstAnimationCar1 || !_firstAnimationCar2) return;
    // The callbacks hold plain pointers, so tyre and smoke must still exist when the sequence
    // plays. The target positions are read now, while building; markers moved later have no
    // effect.
    _sequenceStartFirstAnimation.AppendCallback([tire] { tire->SetActive(true); })
        .Append(mt::Tween::BlendableLocalRotateBy(transform(), {0, 0, -12}, 0.25f))
        .Append(mt::Tween::Move(tire->transform(), _firstAnimationTire1->transform().position(), 0.25f))
        .AppendCallback([smoke] { smoke->Play(); })
        .Append(mt::Tween::Move(transform(), _firstAnimationCar1->transform().position(), 0.5f))
        .Append(mt::Tween::Move(transform(), _firstAnimationCar2->transform().position(), 1.0f));
}
