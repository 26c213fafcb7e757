/*
 * Builds the pouring scene as one sequence in which the blender tips, the glass fills while the
 * particles run, and the blender turns back. Callbacks between the tweens switch the visible
 * parts, so they keep in step with the tilt.
 */
#include "models/catalogue/TweenGlassJuice.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenGlassJuice::Fields() {
    return ModelField::ForModel({
        ModelField::Pose("_blenderAtGlass", &TweenGlassJuice::_blenderAtGlass),
        ModelField::Node("_redJuiceInBlender", &TweenGlassJuice::_redJuiceInBlender),
        ModelField::Node("_redJuiceInGlass", &TweenGlassJuice::_redJuiceInGlass),
        ModelField::Particle("_juicePour", &TweenGlassJuice::_juicePour),
        ModelField::Pose("_finalBlenderFistAnimation", &TweenGlassJuice::_finalBlenderFistAnimation),
        ModelField::Float("_finalJuiceYScaleFirstAnimation", &TweenGlassJuice::_finalJuiceYScaleFirstAnimation, -100.0f, 100.0f),
    });
}

// Lasts D1: a quarter to tip, half to pour, a quarter to set the blender back.
void TweenGlassJuice::InitializeSequenceStartFirst() {
    mt::GameObject* blender = _blenderAtGlass.Get();
    mt::GameObject* juice = _redJuiceInGlass.Get();
    // Only the blender and the juice in the glass are required; the callbacks skip the blender's
    // own juice and the particles when those are not set.
    if (!blender || !juice) return;
    const float d = _durationFirstStartBase;
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([this] {
        if (mt::GameObject* b = _blenderAtGlass.Get()) b->SetActive(true);
    });
    s.Append(mt::Tween::Rotate(blender->transform(), _finalBlenderFistAnimation.rotation, d * 0.25f));
    s.AppendCallback([this] {
        if (mt::GameObject* j = _redJuiceInBlender.Get()) j->SetActive(false);
        if (mt::ParticleSystem* p = _juicePour.Get()) p->Play();
    });
    // An amount added to the Y scale, not a target: at 0.265, a juice of Y scale 0.1 ends at
    // 0.365.
    s.Append(mt::Tween::BlendableScaleBy(juice->transform(), {0, _finalJuiceYScaleFirstAnimation, 0}, d * 0.5f));
    s.AppendCallback([this] {
        if (mt::ParticleSystem* p = _juicePour.Get()) p->Stop();
    });
    // Turns to the rotation held in the pose rather than by an opposite amount, so the blender
    // ends exactly there.
    s.Append(mt::Tween::Rotate(blender->transform(), _blenderAtGlass.rotation, d * 0.25f));
}
