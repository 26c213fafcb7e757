#pragma once
// A cow milked into a can: the cow appears and is jolted, the can's cap opens, milk pours, the cap closes; the can then moves to an end pose and stays.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/render/ParticleSystem.h"

class TweenMilkExtractProcess : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenMilkExtractProcess";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _cowAtExtractProcess;  // the cow; shown first
    mt::Ref<mt::GameObject> _can;
    mt::Ref<mt::GameObject> _canCap;
    mt::Ref<mt::ParticleSystem> _milkPour;
    mt::Ref<mt::GameObject> _finalCanTransformOfLastStartAnimation;  // the can's end pose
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
    mt::Vector3 _finalStartLastPosition{0};
    mt::Vector3 _finalStartLastRotation{0};
};
