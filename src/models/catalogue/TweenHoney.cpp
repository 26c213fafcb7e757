/*
 * Opens the cap, pours the honey while the hive shrinks and the liquid rises, then closes the cap.
 * The sequence starts the pour, but a timed call by name ends it.
 */
#include "models/catalogue/TweenHoney.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenHoney::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_hiveAtHoney", &TweenHoney::_hiveAtHoney),
        ModelField::Node("_honeyCap", &TweenHoney::_honeyCap),
        ModelField::Node("_honeyLiquid", &TweenHoney::_honeyLiquid),
        ModelField::Particle("_honeyPour", &TweenHoney::_honeyPour),
    });
}

void TweenHoney::Start() {
    // The name must match the one passed to Invoke. It is registered ahead of the base start, so
    // it is known before anything that start sets going.
    RegisterInvokable("StopHoney", [this] { StopHoney(); });
    ModelAnimationBase::Start();
}

void TweenHoney::InitializeSequenceStartFirst() {
    mt::GameObject* hive = _hiveAtHoney.Get();
    mt::GameObject* cap = _honeyCap.Get();
    mt::GameObject* liquid = _honeyLiquid.Get();
    if (!hive || !cap || !liquid) return;
    // Lasts 1.7 s: the delayed liquid ends 1.2 s after the hive begins to shrink, and the cap
    // waits for it, giving 0.25 + 1.2 + 0.25.
    _sequenceStartFirstAnimation
        .AppendCallback([this] {
            if (mt::GameObject* h = _hiveAtHoney.Get()) h->SetActive(true);
        })
        .Append(mt::Tween::BlendableLocalRotateBy(cap->transform(), {0, 0, 120}, 0.25f))
        .AppendCallback([this] {
            if (mt::ParticleSystem* pour = _honeyPour.Get()) pour->Play();
            // The pour stops half a second after it starts, whatever the sequence does meanwhile.
            Invoke("StopHoney", 0.5f);
        })
        .Append(mt::Tween::Scale(hive->transform(), mt::Vector3(0.3f, 0.8f, 0.8f), 1.0f))
        .Join(mt::Tween::ScaleY(liquid->transform(), 1.0f, 1.0f).SetDelay(0.2f))
        .Append(mt::Tween::BlendableLocalRotateBy(cap->transform(), {0, 0, -120}, 0.25f));
}

void TweenHoney::StopHoney() {
    // The particles are looked up afresh, as this runs later than the callback that started them.
    if (mt::ParticleSystem* pour = _honeyPour.Get()) pour->Stop();
}
