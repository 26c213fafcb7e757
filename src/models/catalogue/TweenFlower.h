#pragma once
// A red and a yellow flower that a knife sweeps round and cuts down; they then hop to their end poses and are hidden.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"

class TweenFlower : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenFlower";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _knifeAtFlower;  // the knife; shown first
    mt::Ref<mt::GameObject> _redFlower;
    mt::Ref<mt::GameObject> _yellowFlower;
    mt::Ref<mt::GameObject> _firstAnimationRedFlower;     // rotations of the cut-down flowers
    mt::Ref<mt::GameObject> _firstAnimationYellowFlower;
    mt::Ref<mt::GameObject> _finalRedFlowerTransformOfLastStartAnimation;     // end poses
    mt::Ref<mt::GameObject> _finalYellowFlowerTransformOfLastStartAnimation;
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
    mt::Vector3 _finalStartLastPositionRedFlower{0};
    mt::Vector3 _finalStartLastRotationRedFlower{0};
    mt::Vector3 _finalStartLastPositionYellowFlower{0};
    mt::Vector3 _finalStartLastRotationYellowFlower{0};
};
