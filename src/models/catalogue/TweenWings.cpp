/*
 * Starts one endless tween per wing from Start, each independent of the other, so a missing wing
 * leaves its partner flapping.
 */
#include "models/catalogue/TweenWings.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenWings::Fields() {
    return {
        ModelField::Node("wing1", &TweenWings::wing1),
        ModelField::Node("wing2", &TweenWings::wing2),
    };
}

void TweenWings::Start() { FlapWings(); }

void TweenWings::FlapWings() {
    // Yoyo plays each 0.05 s swing backwards in turn, so a full flap takes 0.1 s. The second wing
    // mirrors the angle.
    if (mt::GameObject* w = wing1.Get())
        mt::Tween::BlendableLocalRotateBy(w->transform(), {0, 0, -40}, 0.05f).SetEase(mt::Ease::Linear).SetLoops(-1, mt::LoopType::Yoyo);
    if (mt::GameObject* w = wing2.Get())
        mt::Tween::BlendableLocalRotateBy(w->transform(), {0, 0, 40}, 0.05f).SetEase(mt::Ease::Linear).SetLoops(-1, mt::LoopType::Yoyo);
}
