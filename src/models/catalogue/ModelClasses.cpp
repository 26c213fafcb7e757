#include "models/catalogue/ModelClasses.h"

// One include per class, in name order.
#include "models/catalogue/TweenBall.h"
#include "models/catalogue/TweenBee.h"
#include "models/catalogue/TweenBucket.h"
#include "models/catalogue/TweenFlowerBee.h"
#include "models/catalogue/TweenHoney.h"
#include "models/catalogue/TweenPotPlant.h"
#include "models/catalogue/TweenTree.h"
#include "models/catalogue/TweenWateringPot.h"
#include "models/catalogue/TweenWings.h"

const std::vector<ModelClass>& ModelClasses::All() {
    static const std::vector<ModelClass> classes = {
        // One line per class, in name order.
        ModelClass::Of<TweenBall>(),
        ModelClass::Of<TweenBee>(),
        ModelClass::Of<TweenBucket>(),
        ModelClass::Of<TweenFlowerBee>(),
        ModelClass::Of<TweenHoney>(),
        ModelClass::Of<TweenPotPlant>(),
        ModelClass::Of<TweenTree>(),
        ModelClass::Of<TweenWateringPot>(),
        ModelClass::Of<TweenWings>(),
    };
    return classes;
}

const ModelClass* ModelClasses::Find(std::string_view name) {
    for (const ModelClass& c : All())
        if (c.name == name) return &c;
    return nullptr;
}
