#pragma once
// A plate: a bowl appears, a cake jumps from it onto the plate and settles with a squash.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"

class TweenPlate : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenPlate";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _bowlAtPlate;  // shown first
    mt::Ref<mt::GameObject> _cake;
    mt::Ref<mt::GameObject> _firstAnimationCake;  // where the cake lands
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
