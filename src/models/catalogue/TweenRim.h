#pragma once
// A wheel rim that rises while a crowbar levers a tyre onto it; the rim then rides in the tyre, which rolls to an end pose and is hidden.
#include "models/ModelAnimationBase.h"

class TweenRim : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _tireAtRim;  // the tyre; shown first
    mt::Ref<mt::GameObject> _rim;        // moved up and down in world Y, then fixed into the tyre
    mt::Ref<mt::GameObject> _crowBar;
    mt::Ref<mt::GameObject> _firstAnimationCrow;   // three poses of the crowbar
    mt::Ref<mt::GameObject> _firstAnimationCrow1;
    mt::Ref<mt::GameObject> _firstAnimationCrow2;
    mt::Ref<mt::GameObject> _firstAnimationTire;   // where the tyre goes
    ModelPose _finalTireTransformOfLastStartAnimation;  // the tyre's end pose

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;
};
