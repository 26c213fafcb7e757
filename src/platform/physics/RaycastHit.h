#pragma once
#include "platform/core/Math.h"

namespace mt {

class Collider;

// The nearest point a ray met; the collider pointer is valid until the next destruction step.
struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // unit, facing the ray
    float distance = 0;
    Collider* collider = nullptr;
};

}  // namespace mt
