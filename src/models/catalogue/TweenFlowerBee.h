#pragma once
// A flower whose bee is shown, hops over two waypoints, then flies off and is hidden.
#include <vector>

#include "models/ModelAnimationBase.h"

class TweenFlowerBee : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _beeAtFlower;  // shown by the first start
    // Waypoints on the petals; the first two are used. The prefab reader asks for two; with
    // fewer the bee hops to those there are and waits where it last landed.
    std::vector<mt::Ref<mt::GameObject>> _beeTransformsFirstAnimation;
    ModelPose _finalBeeTransformOfLastStartAnimation;  // end pose of the flight
    mt::Ref<mt::GameObject> _finalBeeRotation1;  // the bee turns to its rotation first
    mt::Ref<mt::GameObject> _finalBeePosition1;  // the bee flies to its position last

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;
};
