#pragma once
// Milk bottles filled one by one under a pouring spout, capped and packed into a box; the box then hops to an end pose and is hidden.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/render/ParticleSystem.h"

class TweenMilkBottlePacking : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenMilkBottlePacking";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _box;
    // The bottles; each has a direct child "milk_bottle_cap", hidden until it is capped.
    std::vector<mt::Ref<mt::GameObject>> _milkBottles;
    mt::Ref<mt::ParticleSystem> _milkPour;
    std::vector<mt::Ref<mt::GameObject>> _milkBottlesFirstAnimation;  // each bottle's place in the box, in order
    mt::Ref<mt::GameObject> _finalBoxTransformOfLastStartAnimation;  // the box's end pose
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

    void AppendMilkBottleTweens();
};
