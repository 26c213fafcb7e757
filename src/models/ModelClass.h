#pragma once
// A component class that prefab files may name: its name, how to add it to an object, and its
// field table. Model classes (derived from ModelAnimationBase) sit on a prefab's root; plain
// helpers such as the wings sit on any node.
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "models/ModelField.h"

class ModelAnimationBase;

struct ModelClass {
    std::string_view name;
    std::function<mt::Component*(mt::GameObject& object)> add;
    std::vector<ModelField> table;
    bool isModel = false;
    // A behaviour that several models share under one class name: the read-outs name each model
    // by its prefab instead.
    bool namedByPrefab = false;

    const std::vector<ModelField>& fields() const { return table; }
    const ModelField* Field(std::string_view fieldName) const {
        for (const ModelField& f : fields())
            if (f.name == fieldName) return &f;
        return nullptr;
    }

    // Class T under the name prefab files give it; T lists its fields (Fields()), if it has any.
    template <class T>
    static ModelClass Of(std::string_view name) {
        return {name,
                [name](mt::GameObject& o) -> mt::Component* {
                    (void)name;  // helpers that are not models take no name
                    T* c = o.AddComponent<T>();
                    if constexpr (std::is_base_of_v<ModelAnimationBase, T>) c->SetModelClassName(name);
                    return c;
                },
                TableOf<T>(), std::is_base_of_v<ModelAnimationBase, T>};
    }

private:
    template <class T>
    static std::vector<ModelField> TableOf() {
        if constexpr (requires { T::Fields(); }) return T::Fields();
        else return {};
    }
};
