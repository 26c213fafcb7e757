#pragma once
// Base of every engine object that scene links may point at. Each live object owns a slot in a
// generation table, so a Ref can tell cheaply that its target is gone.
#include <cstdint>
#include <string>
#include <vector>

namespace mt {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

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
