#pragma once
// A pair of wings that flap for as long as they exist (on the bees). A plain component: no
// holder, no sequences.
#include <string_view>
#include <vector>

#include "models/ModelField.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TweenWings : public mt::Component {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> wing1;
    mt::Ref<mt::GameObject> wing2;

    void Start() override;
    // Two endless stand-alone flaps, never stopped.
    void FlapWings();
};
