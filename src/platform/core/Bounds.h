/*
 * Stores a box as centre and half size, so the overlap tests need one distance per axis. Corners
 * are derived on demand.
 */
#pragma once
// An axis-aligned box in world space.
#include <algorithm>

#include "platform/core/Math.h"

namespace mt {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }

    // Points on the surface count as inside.
    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Boxes that merely touch count as intersecting.
    bool Intersects(const Bounds& o) const {
        const Vector3 d = glm::abs(o.center - center);
        const Vector3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    // Grows the full size by amount: 2 moves each face out by 1.
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
};

}  // namespace mt
