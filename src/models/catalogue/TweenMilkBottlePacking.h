#pragma once
// Milk bottles filled one by one under a pouring spout, capped and packed into a box; the box then hops to an end pose and is hidden.
#include <vector>

#include "models/ModelAnimationBase.h"
#include "platform/render/ParticleSystem.h"

class TweenMilkBottlePacking : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _box;
    // The bottles; each has a direct child "milk_bottle_cap", hidden until it is capped.
    std::vector<mt::Ref<mt::GameObject>> _milkBottles;
    mt::Ref<mt::ParticleSystem> _milkPour;
    std::vector<mt::Ref<mt::GameObject>> _milkBottlesFirstAnimation;  // each bottle's place in the box, in order
    ModelPose _finalBoxTransformOfLastStartAnimation;  // the box's end pose

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:

    void AppendMilkBottleTweens();
};
