#pragma once
// An oven: its door opens, a bowl of batter goes in, the oven shakes and smokes, and a cake
// comes out in the bowl; the door is left open.
#include "models/ModelAnimationBase.h"
#include "platform/render/ParticleSystem.h"

class TweenOven : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _bowlAtOven;  // shown first
    mt::Ref<mt::GameObject> _ovenDoor;    // turned about its local Y
    mt::Ref<mt::GameObject> _milkOil;     // the batter, hidden once baked
    mt::Ref<mt::GameObject> _cake;        // shown once baked
    mt::Ref<mt::ParticleSystem> _smokeParticle;
    mt::Ref<mt::GameObject> _firstAnimationBowl1;  // the bowl's place inside the oven
    mt::Ref<mt::GameObject> _firstAnimationBowl2;  // its place after it comes out
    ModelPose _finalBowlTransformOfLastStartAnimation;

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;
};
