#pragma once
// A plate: a bowl appears, a cake jumps from it onto the plate and settles with a squash.
#include "models/ModelAnimationBase.h"

class TweenPlate : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _bowlAtPlate;  // shown first
    mt::Ref<mt::GameObject> _cake;
    mt::Ref<mt::GameObject> _firstAnimationCake;  // where the cake lands

protected:
    void InitializeSequenceStartFirst() override;
};
