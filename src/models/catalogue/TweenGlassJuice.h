#pragma once
// A glass: a blender beside it tips and pours red juice, which rises in the glass.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/render/ParticleSystem.h"

class TweenGlassJuice : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenGlassJuice";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _blenderAtGlass;     // shown first, tipped and set back
    mt::Ref<mt::GameObject> _redJuiceInBlender;  // hidden when the pouring starts
    mt::Ref<mt::GameObject> _redJuiceInGlass;    // grows along its Y scale
    mt::Ref<mt::ParticleSystem> _juicePour;
    mt::Ref<mt::GameObject> _finalBlenderFistAnimation;  // its rotation is the tipped blender's
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;
    float _finalJuiceYScaleFirstAnimation = 0.265f;

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    mt::Vector3 _originalRotation{0};
    mt::Vector3 _orginalBlenderRotation{0};
    mt::Vector3 _finalStartLastRotationBlender{0};
};
