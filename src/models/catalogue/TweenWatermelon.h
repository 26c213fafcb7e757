#pragma once
// A watermelon that a knife cuts in several strokes: its pieces fall open, then go one after
// another to their end places, and the melon is hidden.
#include <vector>

#include "models/ModelAnimationBase.h"

class TweenWatermelon : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _knifeMainAtWatermelon;         // shown first
    std::vector<mt::Ref<mt::GameObject>> _knifeTransfoms;   // the knife's poses, in order
    std::vector<mt::Ref<mt::GameObject>> _waterMelonParts;  // the pieces
    // Entry i: the rotation piece i falls open to, and its end pose.
    std::vector<mt::Ref<mt::GameObject>> _waterMelonPartRotationTransforms;
    std::vector<mt::Ref<mt::GameObject>> _finalMelonLastAnimationTransforms;

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;
};
