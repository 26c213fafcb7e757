#pragma once
// A honey jar whose lid opens while a hive is squeezed, honey pours and the honey level rises.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"

namespace mt {
class ParticleSystem;
}

class TweenHoney : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenHoney";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _hiveAtHoney;  // shown by the first start
    mt::Ref<mt::GameObject> _honeyCap;     // the lid
    mt::Ref<mt::GameObject> _honeyLiquid;  // grows along its local Y scale
    mt::Ref<mt::ParticleSystem> _honeyPour;
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;

    void Start() override;
    void StopHoney();

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    mt::Vector3 _orginalRotation{0};
};
