#include "models/catalogue/TweenChickenWood.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenChickenWood::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_chicken", &TweenChickenWood::_chicken),
        ModelField::Particle("_fireParticle", &TweenChickenWood::_fireParticle),
        ModelField::Particle("_smokeParticle", &TweenChickenWood::_smokeParticle),
    });
}

// The effect plays at once but with a rate and a lifetime of 0 (the from-tweens set them when
// built), so it shows nothing until the ramp plays them back up to what they were.
void TweenChickenWood::AppendFirstParticleAnimation(mt::ParticleSystem& particle, float seconds) {
    mt::ParticleSystem* p = &particle;
    p->Play();
    _sequenceStartFirstAnimation.Append(mt::Tween::EmissionRate(*p, 0, seconds).From().OnStart([p] { p->Play(); }))
        .Join(mt::Tween::StartLifetime(*p, 0, seconds).From());
}

void TweenChickenWood::AppendFirstParticleAnimation1(mt::ParticleSystem& particle, float seconds) {
    mt::ParticleSystem* p = &particle;
    p->Play();
    _sequenceStartFirstAnimation.Join(mt::Tween::EmissionRate(*p, 0, seconds).From().OnStart([p] { p->Play(); }))
        .Join(mt::Tween::StartLifetime(*p, 0, seconds).From());
}

// Each play starts the chicken's endless turn, a full 360 degrees a second about its own X (the
// spit); a replay ends the last play's turn first, so it turns as the first play did.
void TweenChickenWood::InitializeSequenceStartFirst() {
    mt::GameObject* chicken = _chicken.Get();
    mt::ParticleSystem* fire = _fireParticle.Get();
    mt::ParticleSystem* smoke = _smokeParticle.Get();
    if (!chicken || !fire || !smoke) return;
    AppendFirstParticleAnimation(*fire, 1.0f);
    AppendFirstParticleAnimation1(*smoke, 1.0f);
    _sequenceStartFirstAnimation
        .AppendCallback([this] { StartTurning(); })
        .AppendInterval(1.0f);
}

void TweenChickenWood::StartTurning() {
    mt::GameObject* chicken = _chicken.Get();
    if (!chicken) return;
    _turn = mt::Tween::BlendableLocalRotateBy(chicken->transform(), {360, 0, 0}, 1.0f)
                .SetEase(mt::Ease::Linear)
                .SetLoops(-1, mt::LoopType::Restart);
}

void TweenChickenWood::SaveRunState(float* out) const {
    out[0] = _turn.IsPlaying() ? 1.0f : 0.0f;
    out[1] = mt::Time::time();
}

void TweenChickenWood::LoadRunState(const float* in) {
    mt::GameObject* chicken = _chicken.Get();
    if (in[0] == 0 || _turn.IsPlaying() || !chicken) return;
    // A full turn a second: on from where it was by the time gone since.
    const float turned = std::fmod(mt::Time::time() - in[1], 1.0f) * 360.0f;
    chicken->transform().SetLocalRotation(chicken->transform().localRotation() * mt::EulerToQuaternion({turned, 0, 0}));
    StartTurning();
}
