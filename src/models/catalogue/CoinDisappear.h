#pragma once
// Fades its object's own mesh out whenever its body begins a collision (the shop's coin). It
// neither hides nor destroys the object: at alpha 0 it stays invisible where it lies.
#include "platform/core/Component.h"

class CoinDisappear : public mt::Component {
public:
    void OnCollisionEnter(const mt::Collision& collision) override;
};
