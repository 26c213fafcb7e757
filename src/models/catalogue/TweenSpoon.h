#pragma once
// A spoon: a mixing bowl comes to its place, the spoon dips in and stirs until the mix has
// taken its new colour, then lifts out.
#include "models/ModelAnimationBase.h"
#include "platform/core/Routine.h"

class TweenSpoon : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _bowlAtSpoon;    // shown first
    mt::Ref<mt::GameObject> _milkOilLiquid;  // its mesh is recoloured by the stirring
    mt::Ref<mt::GameObject> _firstAnimationBowl1;   // the bowl's working place
    mt::Ref<mt::GameObject> _firstAnimationSpoon1;  // the spoon's pose above the bowl
    mt::Ref<mt::GameObject> _firstAnimationSpoon2;  // the spoon's place in the bowl
    mt::Color _firstAnimationColorOfMilkOil{1, 1, 1, 1};
    ModelPose _finalBowlTransformOfLastStartAnimation;

    // Starts the stirring and the colour change; the stirring stops when the colour is reached.
    void Stir();
    bool IsStirring() const { return _stirRoutine != 0; }

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    mt::Routine WaitAndStir(mt::Ref<mt::GameObject> center);

    mt::RoutineId _stirRoutine = 0;
};
