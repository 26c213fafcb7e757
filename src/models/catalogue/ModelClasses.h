#pragma once
// Every class a prefab file may name, listed once by hand: a static library would drop classes
// that only register themselves. One line per class, in name order.
#include <string_view>
#include <vector>

#include "models/ModelClass.h"

class ModelClasses {
public:
    static const std::vector<ModelClass>& All();
    // Null for a name that is not in the list.
    static const ModelClass* Find(std::string_view name);
};
