// Tween shortcuts for render and interface components: thin getter/setter pairs that name the
// component as their target.
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace mt {

namespace {

// Both closures hold the field's address, not a copy of the colour, so the component must stay
// alive for as long as either can run. SetTarget names c because the bare Color address doesn't
// say which component it belongs to.
template <class C>
Tween ColorOf(C& c, Color& field, const Color& end, float duration) {
    Color* p = &field;
    return Tween::To([p] { return *p; }, [p](Color v) { *p = v; }, end, duration).SetTarget(c);
}

// The accessors still carry whole colours and just the end value is a lone alpha, so the setter
// writes back the red, green and blue it is given along with the new alpha.
template <class C>
Tween AlphaOf(C& c, Color& field, float alpha, float duration) {
    Color* p = &field;
    return Tween::Fade([p] { return *p; }, [p](Color v) { *p = v; }, alpha, duration).SetTarget(c);
}

}  // namespace

// The material is looked up on each access: the renderer may swap its slot's material.
Tween Tween::ColorTo(MeshRenderer& r, const Color& end, float duration, size_t i) {
    // The pointer and slot number are captured by value, so the closures don't depend on this
    // call's parameters after it returns. The slot must stay valid while the tween runs.
    MeshRenderer* p = &r;
    return To([p, i] { return p->material(i).color; }, [p, i](Color v) { p->material(i).color = v; }, end, duration)
        .SetTarget(r);
}
Tween Tween::Fade(MeshRenderer& r, float alpha, float duration, size_t i) {
    MeshRenderer* p = &r;
    return Fade([p, i] { return p->material(i).color; }, [p, i](Color v) { p->material(i).color = v; }, alpha, duration)
        .SetTarget(r);
}

Tween Tween::ColorTo(SpriteRenderer& r, const Color& end, float d) { return ColorOf(r, r.color, end, d); }
Tween Tween::Fade(SpriteRenderer& r, float alpha, float d) { return AlphaOf(r, r.color, alpha, d); }
Tween Tween::ColorTo(TextMesh& r, const Color& end, float d) { return ColorOf(r, r.color, end, d); }
Tween Tween::Fade(TextMesh& r, float alpha, float d) { return AlphaOf(r, r.color, alpha, d); }
Tween Tween::ColorTo(ui::Graphic& g, const Color& end, float d) { return ColorOf(g, g.color, end, d); }
Tween Tween::Fade(ui::Graphic& g, float alpha, float d) { return AlphaOf(g, g.color, alpha, d); }

// Moves anchoredPosition and leaves the Transform's local position alone;
// RectTransform::ChildMatrix adds the two, so a button can sink while it slides.
Tween Tween::AnchorPos(RectTransform& rt, const Vector2& end, float duration) {
    RectTransform* p = &rt;
    return To([p] { return p->anchoredPosition; }, [p](Vector2 v) { p->anchoredPosition = v; }, end, duration)
        .SetTarget(rt);
}

Tween Tween::BlendShapeWeight(SkinnedMeshRenderer& r, int index, float end, float duration) {
    SkinnedMeshRenderer* p = &r;
    return To([p, index] { return p->GetBlendShapeWeight(index); },
              [p, index](float w) { p->SetBlendShapeWeight(index, w); }, end, duration)
        .SetTarget(r);
}

Tween Tween::EmissionRate(ParticleSystem& ps, float end, float duration) {
    ParticleSystem* p = &ps;
    return To([p] { return p->rateOverTime; }, [p](float v) { p->rateOverTime = v; }, end, duration).SetTarget(ps);
}

// The getter reads the upper end, so a range of 1 to 3 reports 3 as its current value. Each write
// replaces the whole range with one built from v, so the old lower end is not kept.
Tween Tween::StartLifetime(ParticleSystem& ps, float end, float duration) {
    ParticleSystem* p = &ps;
    return To([p] { return p->startLifetime.max; }, [p](float v) { p->startLifetime = FloatRange(v); }, end, duration)
        .SetTarget(ps);
}

}  // namespace mt
