#pragma once
// As the pot plant, but the touch bounces the branch (a punch of its position) instead of
// swinging it; the rewind still turns it back.
#include "models/catalogue/TweenPotPlant.h"

class TweenBall : public TweenPotPlant {
public:
    static std::vector<ModelField> Fields() { return TweenPotPlant::Fields(); }

protected:
    void InitializeSequenceMouseDown() override;
};
