#pragma once
// As the pot plant, but the touch bounces the branch (a punch of its position) instead of
// swinging it; the rewind still turns it back.
#include <string_view>
#include <vector>

#include "models/catalogue/TweenPotPlant.h"

class TweenBall : public TweenPotPlant {
public:
    static constexpr std::string_view kClassName = "TweenBall";
    static const std::vector<ModelField>& Fields() { return TweenPotPlant::Fields(); }

protected:
    void InitializeSequenceMouseDown() override;
};
