#pragma once
// A wooden board: an egg is cracked into a bowl and its shell thrown away, then the milk and
// oil bottles tip, pour into the bowl and go back; at the end the bowl jumps away.
#include "models/ModelAnimationBase.h"
#include "platform/render/ParticleSystem.h"

class TweenWoodenBoard : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _eggAtWood;  // with a body; shown first, thrown away later
    mt::Ref<mt::GameObject> _eggSheell1;
    mt::Ref<mt::GameObject> _eggSheell2;
    mt::Ref<mt::GameObject> _eggLiquid;            // the falling egg
    mt::Ref<mt::GameObject> _eggLiquidOnBowl;      // widens in X and Z
    mt::Ref<mt::GameObject> _milkOilLiquidOnBowl;  // moved into place as it is poured
    ModelPose _milk;
    ModelPose _oil;
    mt::Ref<mt::GameObject> _oilCap;
    mt::Ref<mt::GameObject> _bowl;
    mt::Ref<mt::ParticleSystem> _milkPour;
    mt::Ref<mt::ParticleSystem> _oilPour;
    mt::Ref<mt::GameObject> _firstAnimationEggLiquid1;
    mt::Ref<mt::GameObject> _firstAnimationEggLiquid2;
    mt::Ref<mt::GameObject> _firstAnimationMilk1;  // the bottles' poses above the bowl
    mt::Ref<mt::GameObject> _firstAnimationOil1;
    mt::Ref<mt::GameObject> _firstAnimationMilk2;  // their tipped rotations
    mt::Ref<mt::GameObject> _firstAnimationOil2;
    mt::Ref<mt::GameObject> _firstAnimationMilkOilLiquid;
    ModelPose _finalBowlTransformOfLastStartAnimation;  // where the bowl lands

    // Lets the egg's body fall and flings it away with a spin.
    void ThrowAwayEgg();

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;
};
