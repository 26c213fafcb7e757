#pragma once
// An oven: its door opens, a bowl of batter goes in, the oven shakes and smokes, and a cake
// comes out in the bowl; the door is left open.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/render/ParticleSystem.h"

class TweenOven : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenOven";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _bowlAtOven;  // shown first
    mt::Ref<mt::GameObject> _ovenDoor;    // turned about its local Y
    mt::Ref<mt::GameObject> _milkOil;     // the batter, hidden once baked
    mt::Ref<mt::GameObject> _cake;        // shown once baked
    mt::Ref<mt::ParticleSystem> _smokeParticle;
    mt::Ref<mt::GameObject> _firstAnimationBowl1;  // the bowl's place inside the oven
    mt::Ref<mt::GameObject> _firstAnimationBowl2;  // its place after it comes out
    mt::Ref<mt::GameObject> _finalBowlTransformOfLastStartAnimation;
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
