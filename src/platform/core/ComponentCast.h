#pragma once
// dynamic_cast of a component to T, remembered by the component's dynamic type. Objects of one
// type always cast by the same offset (or never), so only the first cast of each type walks the
// class hierarchy, which compares type names as strings; after that a cast is a look-up by the
// type's identity. A board load asks for components tens of thousands of times.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Component.h"

namespace mt {

namespace detail {

// One table per target type (scene objects live on the engine's one thread): the types seen and
// their offsets, by open addressing over a few slots. A type that finds no room among them
// simply casts as dynamic_cast does.
template <class T>
struct CastTable {
    static constexpr std::size_t kSlots = 256;
    static constexpr std::size_t kProbes = 8;
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    static inline Entry entries[kSlots];
};

}  // namespace detail

template <class T>
T* ComponentCast(Component* c) {
    using Table = detail::CastTable<std::remove_cv_t<T>>;
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    const std::size_t home = reinterpret_cast<std::uintptr_t>(type) >> 4;
    for (std::size_t probe = 0; probe < Table::kProbes; ++probe) {
        typename Table::Entry& e = Table::entries[(home + probe) % Table::kSlots];
        if (e.type == type) return e.offset == Table::kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
        if (e.type) continue;
        T* cast = dynamic_cast<T*>(c);
        e.type = type;
        e.offset = cast ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(cast)) - reinterpret_cast<char*>(c) : Table::kNone;
        return cast;
    }
    return dynamic_cast<T*>(c);
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace mt
