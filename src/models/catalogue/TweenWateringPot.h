#pragma once
// A watering can that fills with water, then tips over a spot to water it and comes back.
#include "models/ModelAnimationBase.h"
#include "platform/core/Routine.h"

class TweenWateringPot : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _waterTransfrom;  // moved along its local Y
    ModelPose _finalTransformOfLastStartAnimation;  // the pose above the spot
    float _positionOfWaterY = 0.515f;    // local Y of the water once filled
    float _finalStartLastAngle = -30;    // the tilt, degrees about Z
    float _durationOfWaterParticle = 1.2f;  // seconds

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    mt::Routine WaitandStopParticle();

    mt::Vector3 _originalPostion{0};
    float _orginalLocalWaterPositionY = 0;
    mt::Vector3 _finalStartLastRotation{0};
};
