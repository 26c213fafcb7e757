#pragma once
// A wheel rim that rises while a crowbar levers a tyre onto it; the rim then rides in the tyre, which rolls to an end pose and is hidden.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"

class TweenRim : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenRim";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _tireAtRim;  // the tyre; shown first
    mt::Ref<mt::GameObject> _rim;        // moved up and down in world Y, then fixed into the tyre
    mt::Ref<mt::GameObject> _crowBar;
    mt::Ref<mt::GameObject> _firstAnimationCrow;   // three poses of the crowbar
    mt::Ref<mt::GameObject> _firstAnimationCrow1;
    mt::Ref<mt::GameObject> _firstAnimationCrow2;
    mt::Ref<mt::GameObject> _firstAnimationTire;   // where the tyre goes
    mt::Ref<mt::GameObject> _finalTireTransformOfLastStartAnimation;  // the tyre's end pose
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
