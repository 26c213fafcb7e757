#pragma once
// A wooden board: an egg is cracked into a bowl and its shell thrown away, then the milk and
// oil bottles tip, pour into the bowl and go back; at the end the bowl jumps away.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/render/ParticleSystem.h"

class TweenWoodenBoard : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenWoodenBoard";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _eggAtWood;  // with a body; shown first, thrown away later
    mt::Ref<mt::GameObject> _eggSheell1;
    mt::Ref<mt::GameObject> _eggSheell2;
    mt::Ref<mt::GameObject> _eggLiquid;            // the falling egg
    mt::Ref<mt::GameObject> _eggLiquidOnBowl;      // widens in X and Z
    mt::Ref<mt::GameObject> _milkOilLiquidOnBowl;  // moved into place as it is poured
    mt::Ref<mt::GameObject> _milk;
    mt::Ref<mt::GameObject> _oil;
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
    mt::Ref<mt::GameObject> _finalBowlTransformOfLastStartAnimation;  // where the bowl lands
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;

    // Lets the egg's body fall and flings it away with a spin.
    void ThrowAwayEgg();

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    mt::Vector3 _orginalRotation{0};
    mt::Vector3 _originalPostionMilk{0};
    mt::Vector3 _originalRotationMilk{0};
    mt::Vector3 _originalPostionOil{0};
    mt::Vector3 _originalRotationOil{0};
    mt::Vector3 _finalStartLastPosition{0};
};
