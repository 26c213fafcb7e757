#pragma once
// A little car that tilts, takes its missing tyre, puffs smoke and drives off in two legs.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/render/ParticleSystem.h"

class TweenCar : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenCar";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _tireAtCar;             // the missing tyre; shown first
    mt::Ref<mt::ParticleSystem> _smokeParticle;     // exhaust smoke
    mt::Ref<mt::GameObject> _firstAnimationTire1;   // where the tyre goes on
    mt::Ref<mt::GameObject> _firstAnimationCar1;    // end of the first leg of the drive
    mt::Ref<mt::GameObject> _firstAnimationCar2;    // end of the second leg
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
