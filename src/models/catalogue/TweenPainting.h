#pragma once
// A covered painting: a brush appears and paints it in two strokes while dust rises and
// settles; the cover goes between the strokes.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/render/ParticleSystem.h"

class TweenPainting : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenPainting";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _brushWithPainting;     // shown by the first start
    mt::Ref<mt::GameObject> _planeToCoverPainting;  // the cover, taken away between the strokes
    // Stroke end points: the first two are visited; the stroke time is D1 over their number.
    std::vector<mt::Ref<mt::GameObject>> _pathsForBrushAnimation;
    std::vector<mt::Ref<mt::ParticleSystem>> _particleSystemsDustPainting;
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    mt::Vector3 _orginalRotation{0};
};
