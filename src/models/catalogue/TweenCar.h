#pragma once
// A little car that tilts, takes its missing tyre, puffs smoke and drives off in two legs.
#include "models/ModelAnimationBase.h"
#include "platform/render/ParticleSystem.h"

class TweenCar : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _tireAtCar;             // the missing tyre; shown first
    mt::Ref<mt::ParticleSystem> _smokeParticle;     // exhaust smoke
    mt::Ref<mt::GameObject> _firstAnimationTire1;   // where the tyre goes on
    mt::Ref<mt::GameObject> _firstAnimationCar1;    // end of the first leg of the drive
    mt::Ref<mt::GameObject> _firstAnimationCar2;    // end of the second leg

protected:
    void InitializeSequenceStartFirst() override;
};
