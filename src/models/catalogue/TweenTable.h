#pragma once
// A small table on which a vase appears and drops with a bounce.
#include "models/ModelAnimationBase.h"

class TweenTable : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _vaseAtTable;  // shown by the first start, dropped onto the top

protected:
    void InitializeSequenceStartFirst() override;
};
