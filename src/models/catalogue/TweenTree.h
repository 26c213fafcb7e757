#pragma once
// A tree whose hive is jolted, shakes and shrinks, then moves to an end pose and is hidden.
#include "models/ModelAnimationBase.h"

class TweenTree : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _hive;
    ModelPose _finalHiveTransformOfLastStartAnimation;  // the hive's end pose

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;
};
