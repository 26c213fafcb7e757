#pragma once
// Base of every engine object that scene links may point at. Each live object owns a slot in a
// generation table, so a Ref can tell cheaply that its target is gone. Objects and components
// live in the object pool, not on the C heap.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "platform/core/ObjectPool.h"

namespace mt {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The virtual destructor hands the most derived size to the sized delete.
    static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { ObjectPool::Free(block, size); }
    // Over-aligned kinds keep the heap's aligned forms.
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::size_t size, std::align_val_t align) {
        ::operator delete(block, size, align);
    }

    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }

    // Looks a slot up: the object if that generation still lives, else null.
    static Object* Resolve(uint32_t slot, uint32_t generation);
    static size_t LiveCount();

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

}  // namespace mt
