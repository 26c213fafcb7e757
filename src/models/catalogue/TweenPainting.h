#pragma once
// A covered painting: a brush appears and paints it in two strokes while dust rises and
// settles; the cover goes between the strokes.
#include <vector>

#include "models/ModelAnimationBase.h"
#include "platform/render/ParticleSystem.h"

class TweenPainting : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _brushWithPainting;     // shown by the first start
    mt::Ref<mt::GameObject> _planeToCoverPainting;  // the cover, taken away between the strokes
    // Stroke end points: the first two are visited; the stroke time is D1 over their number.
    std::vector<mt::Ref<mt::GameObject>> _pathsForBrushAnimation;
    std::vector<mt::Ref<mt::ParticleSystem>> _particleSystemsDustPainting;

protected:
    void InitializeSequenceStartFirst() override;
};
