#include "models/catalogue/ModelClasses.h"

// One include per class, in name order.
#include "models/catalogue/TweenBee.h"
#include "models/catalogue/TweenWings.h"

const std::vector<ModelClass>& ModelClasses::All() {
    static const std::vector<ModelClass> classes = {
        // One line per class, in name order.
        ModelClass::Of<TweenBee>(),
        ModelClass::Of<TweenWings>(),
    };
    return classes;
}

const ModelClass* ModelClasses::Find(std::string_view name) {
    for (const ModelClass& c : All())
        if (c.name == name) return &c;
    return nullptr;
}
