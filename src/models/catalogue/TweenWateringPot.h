#pragma once
// A watering can that fills with water, then tips over a spot to water it and comes back.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/core/Routine.h"

class TweenWateringPot : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenWateringPot";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _waterTransfrom;  // moved along its local Y
    mt::Ref<mt::GameObject> _finalTransformOfLastStartAnimation;  // the pose above the spot
    float _positionOfWaterY = 0.515f;    // local Y of the water once filled
    float _finalStartLastAngle = -30;    // the tilt, degrees about Z
    float _durationOfWaterParticle = 1.2f;  // seconds
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    mt::Routine WaitandStopParticle();

    mt::Vector3 _orginalRotation{0};
    mt::Vector3 _originalPostion{0};
    float _orginalLocalWaterPositionY = 0;
    mt::Vector3 _finalStartLastPosition{0};
    mt::Vector3 _finalStartSecondLastRotation{0};
    mt::Vector3 _finalStartLastRotation{0};
};
