#pragma once
// A flower whose bee is shown, hops over two waypoints, then flies off and is hidden.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"

class TweenFlowerBee : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenFlowerBee";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _beeAtFlower;  // shown by the first start
    // Waypoints on the petals; the first two are used. The prefab reader asks for two; with
    // fewer the bee hops to those there are and waits where it last landed.
    std::vector<mt::Ref<mt::GameObject>> _beeTransformsFirstAnimation;
    mt::Ref<mt::GameObject> _finalBeeTransformOfLastStartAnimation;  // end pose of the flight
    mt::Ref<mt::GameObject> _finalBeeRotation1;  // the bee turns to its rotation first
    mt::Ref<mt::GameObject> _finalBeePosition1;  // the bee flies to its position last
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
