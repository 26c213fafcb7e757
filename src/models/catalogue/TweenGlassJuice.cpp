/*
 * Pours juice from a blender into a glass as one timed sequence, next to the usual touch and
 * rewind. InitializeAllGlobalVariables has to run first, since it stores the model's resting
 * rotation and both rotations the blender turns between. The steps are strictly appended, so the
 * pour effect and the growth of the juice fall between the tipping and the return. The second
 * start appends nothing.
 */
#include "models/catalogue/TweenGlassJuice.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenGlassJuice::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_blenderAtGlass", &TweenGlassJuice::_blenderAtGlass),
        ModelField::Node("_redJuiceInBlender", &TweenGlassJuice::_redJuiceInBlender),
        ModelField::Node("_redJuiceInGlass", &TweenGlassJuice::_redJuiceInGlass),
        ModelField::Particle("_juicePour", &TweenGlassJuice::_juicePour),
        ModelField::Node("_finalBlenderFistAnimation", &TweenGlassJuice::_finalBlenderFistAnimation),
        ModelField::Vector3("_punch", &TweenGlassJuice::_punch),
        ModelField::Int("_vibtro", &TweenGlassJuice::_vibtro),
        ModelField::Float("_finalJuiceYScaleFirstAnimation", &TweenGlassJuice::_finalJuiceYScaleFirstAnimation, -100.0f, 100.0f),
    });
    return fields;
}

void TweenGlassJuice::InitializeAllGlobalVariables() {
    _originalRotation = transform().eulerAngles();
    // This must be read while the blender still stands upright, because the last step of the pour
    // turns it back to this value.
    if (mt::GameObject* blender = _blenderAtGlass.Get()) _orginalBlenderRotation = blender->transform().eulerAngles();
    // Despite its name, this rotation is used by the first start, as the tipped pose.
    if (mt::GameObject* tipped = _finalBlenderFistAnimation.Get())
        _finalStartLastRotationBlender = tipped->transform().eulerAngles();
}

void TweenGlassJuice::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenGlassJuice::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_originalRotation); }

// Lasts D1: a quarter to tip, half to pour, a quarter to set the blender back.
void TweenGlassJuice::InitializeSequenceStartFirst() {
    mt::GameObject* blender = _blenderAtGlass.Get();
    mt::GameObject* juice = _redJuiceInGlass.Get();
    // Only the blender and the juice in the glass are required; the juice in the blender and the
    // particles are checked in the callbacks and skipped if unset.
    if (!blender || !juice) return;
    // With a duration of 2 s the blender tips until 0.5 s, pours until 1.5 s and is back at 2 s.
    const float d = _durationFirstStartBase;
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([this] {
        if (mt::GameObject* b = _blenderAtGlass.Get()) b->SetActive(true);
    });
    s.Append(mt::Tween::Rotate(blender->transform(), _finalStartLastRotationBlender, d * 0.25f));
    s.AppendCallback([this] {
        if (mt::GameObject* j = _redJuiceInBlender.Get()) j->SetActive(false);
        if (mt::ParticleSystem* p = _juicePour.Get()) p->Play();
    });
    // The vector is a change in scale, not a target: X and Z change by 0 and Y by the field's
    // value, 0.265 by default. It spans the same time as the particles, which start just before it
    // and stop just after.
    s.Append(mt::Tween::BlendableScaleBy(juice->transform(), {0, _finalJuiceYScaleFirstAnimation, 0}, d * 0.5f));
    s.AppendCallback([this] {
        if (mt::ParticleSystem* p = _juicePour.Get()) p->Stop();
    });
    s.Append(mt::Tween::Rotate(blender->transform(), _orginalBlenderRotation, d * 0.25f));
}

void TweenGlassJuice::InitializeSequenceStartLast() {}
