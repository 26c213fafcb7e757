/*
 * Builds two tween sequences for a match: the first shows it, moves it to the strike point amid
 * sparks and ramps up the flame, and the second carries match and flame to their end poses and
 * hands the match to physics. The Initialize methods append steps, so what stands in a callback
 * happens later, when the sequence gets there. ThrowAway records the height of the throw and sets
 * a flag; Update watches the match while that flag is set and hides it after a long enough drop.
 */
#include "models/catalogue/TweenMatchBox.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

namespace {
// A thrown match this far below where it was thrown has left the view: it is hidden rather
// than left falling for ever.
constexpr float kFallenBelow = 6.0f;
}  // namespace

std::vector<ModelField> TweenMatchBox::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_stickAtMatchBox", &TweenMatchBox::_stickAtMatchBox),
        ModelField::Node("_stickFire", &TweenMatchBox::_stickFire),
        ModelField::Node("_placeHolderCollider", &TweenMatchBox::_placeHolderCollider),
        ModelField::Particle("_sparkleParticle", &TweenMatchBox::_sparkleParticle),
        ModelField::Particle("_fireParticle", &TweenMatchBox::_fireParticle),
        ModelField::Node("_firstAnimationStick", &TweenMatchBox::_firstAnimationStick),
        ModelField::Pose("_finalStickTransformOfLastStartAnimation", &TweenMatchBox::_finalStickTransformOfLastStartAnimation),
        ModelField::Node("_finalFireTransformOfLastStartAnimation", &TweenMatchBox::_finalFireTransformOfLastStartAnimation),
    });
}

// As the chicken's fire: the flame plays at once with a rate and a lifetime of 0 and shows
// nothing until the ramp plays.
void TweenMatchBox::AppendFirstParticleAnimation(mt::ParticleSystem& particle, float seconds) {
    mt::ParticleSystem* p = &particle;
    p->Play();
    // From() makes the present rate and lifetime the end values and starts both at 0, so the ramp
    // climbs to whatever the particle system was set up with. Join lets the two run over the same
    // seconds.
    _sequenceStartFirstAnimation.Append(mt::Tween::EmissionRate(*p, 0, seconds).From().OnStart([p] { p->Play(); }))
        .Join(mt::Tween::StartLifetime(*p, 0, seconds).From());
}

void TweenMatchBox::InitializeSequenceStartFirst() {
    mt::GameObject* stick = _stickAtMatchBox.Get();
    mt::ParticleSystem* sparks = _sparkleParticle.Get();
    mt::ParticleSystem* fire = _fireParticle.Get();
    // Checked before the first Append, so a missing part leaves the sequence without these steps
    // rather than with half of them.
    if (!stick || !sparks || !fire || !_firstAnimationStick) return;
    // Callbacks take no time: the sparks last as long as the 0.25 s move, and with the 0.5 s flame
    // ramp the steps come to 0.75 s.
    _sequenceStartFirstAnimation.AppendCallback([stick] { stick->SetActive(true); })
        .AppendCallback([sparks] { sparks->Play(); })
        .Append(mt::Tween::Move(stick->transform(), _firstAnimationStick->transform().position(), 0.25f))
        .AppendCallback([sparks] { sparks->Stop(); });
    AppendFirstParticleAnimation(*fire, 0.5f);
}

// The throw comes D2 after the start, then 0.8 s of flight end the scene.
void TweenMatchBox::InitializeSequenceStartLast() {
    mt::GameObject* stick = _stickAtMatchBox.Get();
    mt::GameObject* flame = _stickFire.Get();
    mt::GameObject* flameEnd = _finalFireTransformOfLastStartAnimation.Get();
    if (!stick || !flame || !flameEnd) return;
    const float d = _durationSecondStartBase;
    // The match moves in world space but the flame in local space, so the flame's target is
    // relative to its parent. The joined tweens share the duration d and end together, just before
    // the throw.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(stick->transform(), _finalStickTransformOfLastStartAnimation.position, d))
        .Join(mt::Tween::Rotate(stick->transform(), _finalStickTransformOfLastStartAnimation.rotation, d))
        .Join(mt::Tween::LocalMove(flame->transform(), flameEnd->transform().localPosition(), d))
        .Join(mt::Tween::LocalRotate(flame->transform(), flameEnd->transform().localEulerAngles(), d))
        .AppendCallback([this, stick] {
            // The collider goes off before the impulse is given, so it is no longer in the way of
            // the match.
            DisablePlaceHolderCollider();
            ThrowAway(*stick);
        })
        .AppendInterval(0.8f);
}

void TweenMatchBox::DisablePlaceHolderCollider() {
    if (mt::GameObject* o = _placeHolderCollider.Get())
        if (auto* c = o->GetComponent<mt::Collider>()) c->SetEnabled(false);
}

void TweenMatchBox::ThrowAway(mt::GameObject& object) {
    auto* body = object.GetComponent<mt::Rigidbody>();
    // Without a body nothing is thrown and _thrown stays false, so Update will not hide the
    // object.
    if (!body) return;
    body->useGravity = true;
    body->AddForce({3, 3, 3}, mt::ForceMode::Impulse);
    body->AddTorque({300, 0, 5}, mt::ForceMode::Impulse);
    // Read at the throw and not while building, because the match has been moved by then. Thrown
    // from y = 2, it is hidden once it is below 2 - 6 = -4.
    _thrownFromY = object.transform().position().y;
    _thrown = true;
}

void TweenMatchBox::Update() {
    if (!_thrown) return;
    mt::GameObject* stick = _stickAtMatchBox.Get();
    // A match that is gone or already hidden needs no more watching, so the flag is cleared
    // without touching it.
    if (!stick || !stick->activeSelf()) {
        _thrown = false;
    } else if (stick->transform().position().y < _thrownFromY - kFallenBelow) {
        stick->SetActive(false);
        _thrown = false;
    }
}
