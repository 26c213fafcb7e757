#pragma once
// A debug helper: logs where its object sits and swings it to a fixed point and back.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class test : public mt::Component {
public:
    mt::Ref<mt::GameObject> _first;   // not read
    mt::Ref<mt::GameObject> _second;  // not read

    void Start() override;
};
