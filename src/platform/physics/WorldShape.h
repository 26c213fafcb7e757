#pragma once
// A collider's shape in world space for one physics step, and a contact between two of them.
#include "platform/core/Math.h"
#include "platform/core/Bounds.h"

namespace mt {

class Collider;

struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Sphere;
    Vector3 center{0, 0, 0};
    Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit axes
    Vector3 half{0, 0, 0};                                // box: half extents along them
    float radius = 0;                                     // sphere

    // False for a shape flattened to nothing by a zero scale.
    static bool From(const Collider& collider, WorldShape& out);
    // World-space box around the shape.
    Bounds bounds() const;
};

struct ShapeContact {
    Vector3 normal{0, 1, 0};  // unit, the way to push the first shape out of the second
    float depth = 0;          // overlap along the normal; slightly negative when just touching
    Vector3 point{0, 0, 0};
};

}  // namespace mt
