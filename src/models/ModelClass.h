#pragma once
// A component class that prefab files may name: its name, how to add it to an object, and its
// field table. Model classes (derived from ModelAnimationBase) sit on a prefab's root; plain
// helpers such as the wings sit on any node.
#include <string_view>
#include <type_traits>
#include <vector>

#include "models/ModelField.h"

class ModelAnimationBase;

struct ModelClass {
    std::string_view name;
    mt::Component* (*add)(mt::GameObject& object) = nullptr;
    const std::vector<ModelField>& (*fields)() = nullptr;
    bool isModel = false;

    const ModelField* Field(std::string_view fieldName) const {
        for (const ModelField& f : fields())
            if (f.name == fieldName) return &f;
        return nullptr;
    }

    // T names itself (kClassName) and lists its fields (Fields()).
    template <class T>
    static ModelClass Of() {
        return {T::kClassName,
                [](mt::GameObject& o) -> mt::Component* {
                    T* c = o.AddComponent<T>();
                    if constexpr (std::is_base_of_v<ModelAnimationBase, T>) c->SetModelClassName(T::kClassName);
                    return c;
                },
                &T::Fields, std::is_base_of_v<ModelAnimationBase, T>};
    }
};
