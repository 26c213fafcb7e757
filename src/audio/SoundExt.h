#pragma once
// Helpers for the sound controllers: get-or-add a component, find a record by name, visit a list.
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "audio/ISoundData.h"
#include "platform/core/GameObject.h"

class SoundExt {
public:
    // The component of type T on the object, added when it has none.
    template <class T>
    static T* EnsureComponent(mt::GameObject& object) {
        if (T* existing = object.GetComponent<T>()) return existing;
        return object.AddComponent<T>();
    }

    // The first record whose name equals `name` exactly (case-sensitive), or null.
    template <class T>
    static T* GetDataWithName(std::vector<T>& entries, std::string_view name) {
        static_assert(std::is_base_of_v<ISoundData, T>);
        for (T& entry : entries)
            if (entry.DataName() == name) return &entry;
        return nullptr;
    }

    // Calls the action on every record in order; an empty action does nothing.
    template <class T>
    static void ExForEach(std::vector<T>& entries, const std::function<void(T&)>& action) {
        if (!action) return;
        for (T& entry : entries) action(entry);
    }
};
