/*
 * Remembers a target's address with its slot and generation, and asks Object::Resolve on each read
 * whether that target still lives. It does not keep the target alive, and the stored address is
 * handed out only after the check.
 */
#pragma once
// A scene link: reads as none once its target has been destroyed.
#include <type_traits>

#include "platform/core/Object.h"

namespace mt {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* target = nullptr) {
        if (target) {
            // Slot and generation are read from the target itself, so it must be alive when it is
            // linked.
            const Object* o = target;
            _slot = o->Slot();
            _generation = o->Generation();
            _ptr = target;
        } else {
            _slot = 0;
            _generation = 0;
            _ptr = nullptr;
        }
    }

    T* Get() const { return Object::Resolve(_slot, _generation) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Compares what both links read now, so two links whose targets are gone are equal.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* _ptr = nullptr;  // cast kept so multiple inheritance needs no dynamic_cast
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

}  // namespace mt
