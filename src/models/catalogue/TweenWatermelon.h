#pragma once
// A watermelon that a knife cuts in several strokes: its pieces fall open, then go one after
// another to their end places, and the melon is hidden.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"

class TweenWatermelon : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenWatermelon";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _knifeMainAtWatermelon;         // shown first
    std::vector<mt::Ref<mt::GameObject>> _knifeTransfoms;   // the knife's poses, in order
    std::vector<mt::Ref<mt::GameObject>> _waterMelonParts;  // the pieces
    // Entry i: the rotation piece i falls open to, and its end pose.
    std::vector<mt::Ref<mt::GameObject>> _waterMelonPartRotationTransforms;
    std::vector<mt::Ref<mt::GameObject>> _finalMelonLastAnimationTransforms;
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
};
