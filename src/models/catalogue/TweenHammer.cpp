/*
 * Plays the hammering as a sequence and the dust and house as a coroutine running beside it. Both
 * take their times from _durationFirstStartBase, and only those shared fractions keep them in
 * step, so a change to one needs the matching change in the other.
 */
#include "models/catalogue/TweenHammer.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenHammer::Fields() {
    return ModelField::ForModel({
        ModelField::NodeList("_planks", &TweenHammer::_planks, 1),
        ModelField::Node("_house", &TweenHammer::_house),
        ModelField::ParticleList("_particleSystemsHouseDust", &TweenHammer::_particleSystemsHouseDust, 0),
        ModelField::Pose("_finalHammerTransformOfFirstStartAnimation", &TweenHammer::_finalHammerTransformOfFirstStartAnimation),
        ModelField::Float("_hammerAngleLoopZ", &TweenHammer::_hammerAngleLoopZ, -360.0f, 360.0f),
    });
}

void TweenHammer::InitializeAllGlobalVariables() {
    // The raised pose is the hammering pose with another Z angle. It has to be set before the
    // sequence is built, which takes it as the target of the blows.
    _finalStartFirstRotationForLoop = _finalHammerTransformOfFirstStartAnimation.rotation;
    _finalStartFirstRotationForLoop.z = _hammerAngleLoopZ;
}

// Five ninths of D1: down to the planks, twelve blows (raised and back, an even count, so they
// end at the hammering pose), and a pause while the dust settles.
void TweenHammer::InitializeSequenceStartFirst() {
    // One ninth of the duration. If that is 9 s: 1 s down, twelve swings of 0.25 s making 3 s, and
    // a 1 s pause, 5 s in all.
    const float u = _durationFirstStartBase * 0.11111111f;
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([this] {
        for (const mt::Ref<mt::GameObject>& plank : _planks)
            if (mt::GameObject* p = plank.Get()) p->SetActive(true);
    });
    s.Append(mt::Tween::Move(transform(), _finalHammerTransformOfFirstStartAnimation.position, u));
    s.Join(mt::Tween::Rotate(transform(), _finalHammerTransformOfFirstStartAnimation.rotation, u));
    s.AppendCallback([this] { StartCoroutine(PlayAndWaitToStopParticle()); });
    s.Append(mt::Tween::Rotate(transform(), _finalStartFirstRotationForLoop, _durationFirstStartBase * 0.027777778f)
                 .SetLoops(12, mt::LoopType::Yoyo));
    s.AppendInterval(u);
}

mt::Routine TweenHammer::PlayAndWaitToStopParticle() {
    for (const mt::Ref<mt::ParticleSystem>& dust : _particleSystemsHouseDust)
        if (mt::ParticleSystem* p = dust.Get()) p->Play();
    // Two ninths: with a duration of 9 s the house appears 2 s into the hammering, after eight of
    // the twelve swings, while the dust still plays.
    co_await mt::WaitForSeconds(_durationFirstStartBase * 0.22222222f);
    if (mt::GameObject* house = _house.Get()) house->SetActive(true);
    for (const mt::Ref<mt::ParticleSystem>& dust : _particleSystemsHouseDust)
        if (mt::ParticleSystem* p = dust.Get()) p->Stop();
    co_await mt::WaitForSeconds(_durationFirstStartBase * 0.11111111f);
}
