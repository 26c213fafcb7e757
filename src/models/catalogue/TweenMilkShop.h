#pragma once
// A milk shop: the bottles leave their box along their paths, a coin is thrown off, a hand turns, and the first bottle slides to its end place.
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ThrownPart.h"

class TweenMilkShop : public ModelAnimationBase, public ThrownPart {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _boxAtShop;  // the box of bottles; shown first
    mt::Ref<mt::GameObject> _hand;
    mt::Ref<mt::GameObject> _coin;       // a body, gravity off until thrown
    std::vector<mt::Ref<mt::GameObject>> _milkBottles;  // up to three
    mt::Ref<mt::GameObject> _placeHolderCollider;  // a collider of the prefab, switched off at the throw
    // The paths of bottles 0, 1 and 2 (at least three points each).
    std::vector<mt::Ref<mt::GameObject>> milkBottleFirstAnimation1;
    std::vector<mt::Ref<mt::GameObject>> milkBottleFirstAnimation2;
    std::vector<mt::Ref<mt::GameObject>> milkBottleFirstAnimation3;
    mt::Ref<mt::GameObject> _handFirstAnimation;        // rotation of the turned hand
    mt::Ref<mt::GameObject> _milkBottleFirstAnimation;  // end place of bottle 0
    mt::Vector3 _forceDirection{1, 2.8f, 1.5f};
    float _forceStrength = 7;
    mt::Vector3 _torqueDirection{60, 0, 1};
    float _torqueStrength = 5;
    // Not set by prefabs: the three paths, in bottle order.
    std::vector<std::vector<mt::Ref<mt::GameObject>>> milkBottleTransformListList;

    // Gravity on, an impulse force and torque along the normalised directions.
    void ThrowAway(mt::GameObject& object);
    // The hand's turn and the throw on their own, outside the first start (nothing calls it).
    void cat();
    void Update() override;

    void Start() override;

protected:
    void InitializeSequenceStartFirst() override;

private:
    void InitializeList();
    void AppendMilkBottleTweens();
    void DisablePlaceHolderCollider();
};
