#pragma once
// A honey jar whose lid opens while a hive is squeezed, honey pours and the honey level rises.
#include "models/ModelAnimationBase.h"

namespace mt {
class ParticleSystem;
}

class TweenHoney : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _hiveAtHoney;  // shown by the first start
    mt::Ref<mt::GameObject> _honeyCap;     // the lid
    mt::Ref<mt::GameObject> _honeyLiquid;  // grows along its local Y scale
    mt::Ref<mt::ParticleSystem> _honeyPour;

    void Start() override;
    void StopHoney();

protected:
    void InitializeSequenceStartFirst() override;
};
