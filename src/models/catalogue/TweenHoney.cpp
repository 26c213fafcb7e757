/*
 * Opens a honey jar, squeezes a hive over it, raises the honey and closes the lid again. The
 * sequence drives the transforms, while the end of the pour is a timed call by name to StopHoney,
 * which Start registers. Start also fixes the order of the setup: the resting rotation is stored
 * before the rewind that reads it is built.
 */
#include "models/catalogue/TweenHoney.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenHoney::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_hiveAtHoney", &TweenHoney::_hiveAtHoney),
        ModelField::Node("_honeyCap", &TweenHoney::_honeyCap),
        ModelField::Node("_honeyLiquid", &TweenHoney::_honeyLiquid),
        ModelField::Particle("_honeyPour", &TweenHoney::_honeyPour),
        ModelField::Vector3("_punch", &TweenHoney::_punch),
        ModelField::Int("_vibtro", &TweenHoney::_vibtro),
    });
    return fields;
}

void TweenHoney::Start() {
    // The name must match the string given to Invoke in the first start's callback, and it is
    // registered before any sequence is built.
    RegisterInvokable("StopHoney", [this] { StopHoney(); });
    InitializeAllGlobalVariables();
    InitializeSequenceMouseDown();
    InitializeSequenceMouseDownRewind();
    InitializeSequenceStartFirst();
    InitializeSequenceStartLast();
}

void TweenHoney::InitializeAllGlobalVariables() { _orginalRotation = transform().eulerAngles(); }

void TweenHoney::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenHoney::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenHoney::InitializeSequenceStartFirst() {
    mt::GameObject* hive = _hiveAtHoney.Get();
    mt::GameObject* cap = _honeyCap.Get();
    mt::GameObject* liquid = _honeyLiquid.Get();
    // The particle system is not required here: without it the lid, hive and honey still move, and
    // both the callback and StopHoney skip the pour.
    if (!hive || !cap || !liquid) return;
    // The lid opens by 0.25 s and the pour runs from there to 0.75 s. The hive is squeezed from
    // 0.25 s to 1.25 s, and the honey, delayed by 0.2 s, rises from 0.45 s to 1.45 s. The closing
    // turn is the exact opposite of the opening one, so the two cancel out.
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

void TweenHoney::InitializeSequenceStartLast() {}

void TweenHoney::StopHoney() {
    if (mt::ParticleSystem* pour = _honeyPour.Get()) pour->Stop();
}
