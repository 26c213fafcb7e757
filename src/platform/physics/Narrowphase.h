#pragma once
// Contact tests between world shapes: sphere-sphere, sphere-box and box-box (separating axes).
#include "platform/physics/WorldShape.h"

namespace mt {

class Narrowphase {
public:
    // Shapes closer than this count as touching, so resting contacts do not flicker.
    static constexpr float kContactMargin = 0.001f;

    // True when a and b overlap or touch; the normal pushes a out of b.
    static bool Collide(const WorldShape& a, const WorldShape& b, ShapeContact& out);

private:
    static bool SphereSphere(const WorldShape& a, const WorldShape& b, ShapeContact& out);
    static bool SphereBox(const WorldShape& sphere, const WorldShape& box, ShapeContact& out);
    static bool BoxBox(const WorldShape& a, const WorldShape& b, ShapeContact& out);
};

}  // namespace mt
