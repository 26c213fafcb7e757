/*
 * GetPoint's distance is a true length along the ray only for a unit direction.
 */
#pragma once
#include "platform/core/Math.h"

namespace mt {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace mt
