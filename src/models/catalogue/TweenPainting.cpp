#include "models/catalogue/TweenPainting.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenPainting::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_brushWithPainting", &TweenPainting::_brushWithPainting),
        ModelField::Node("_planeToCoverPainting", &TweenPainting::_planeToCoverPainting),
        // Two strokes need two end points.
        ModelField::NodeList("_pathsForBrushAnimation", &TweenPainting::_pathsForBrushAnimation, 2),
        ModelField::ParticleList("_particleSystemsDustPainting", &TweenPainting::_particleSystemsDustPainting, 0),
    });
}

void TweenPainting::InitializeSequenceStartFirst() {
    mt::GameObject* brush = _brushWithPainting.Get();
    // The prefab reader asks for two points; a model set up in code without them paints nothing.
    if (!brush || _pathsForBrushAnimation.size() < 2) return;
    mt::GameObject* first = _pathsForBrushAnimation[0].Get();
    mt::GameObject* second = _pathsForBrushAnimation[1].Get();
    if (!first || !second) return;
    // Divides by the number of points, not by the two strokes made. With a base duration of 2 s,
    // two points give 1 s a stroke and fill it; four points give 0.5 s a stroke and the start ends
    // after 1 s.
    const float stroke = _durationFirstStartBase / static_cast<float>(_pathsForBrushAnimation.size());
    mt::Sequence& s = _sequenceStartFirstAnimation;

    s.AppendCallback([this] {
        if (mt::GameObject* b = _brushWithPainting.Get()) b->SetActive(true);
    });
    s.Append(mt::Tween::Move(brush->transform(), first->transform().position(), stroke));
    // The dust rises from nothing to the rate it has now; building the from-tween sets it to 0.
    for (const mt::Ref<mt::ParticleSystem>& dust : _particleSystemsDustPainting) {
        mt::ParticleSystem* p = dust.Get();
        if (!p) continue;
        // The lambda keeps its own copy of the reference, since the loop variable is gone when the
        // stroke starts. Play waits for that start, not for the building of the tween.
        s.Join(mt::Tween::EmissionRate(*p, 0.0f, stroke).From().OnStart([dust] {
            if (mt::ParticleSystem* d = dust.Get()) d->Play();
        }));
    }
    // Placed between the two moves, so the cover goes when the brush reaches the first point.
    s.AppendCallback([this] {
        if (mt::GameObject* cover = _planeToCoverPainting.Get()) cover->SetActive(false);
    });
    s.Append(mt::Tween::Move(brush->transform(), second->transform().position(), stroke));
    // Brings the emission down to 0 over the second stroke; the systems themselves are not stopped
    // here.
    for (const mt::Ref<mt::ParticleSystem>& dust : _particleSystemsDustPainting)
        if (mt::ParticleSystem* p = dust.Get()) s.Join(mt::Tween::EmissionRate(*p, 0.0f, stroke));
}
