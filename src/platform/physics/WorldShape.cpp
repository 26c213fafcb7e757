/*
 * Converts a sphere or box collider into plain world-space geometry, refusing other collider
 * types, and derives the box that encloses it.
 */
#include "platform/physics/WorldShape.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace mt {

bool WorldShape::From(const Collider& collider, WorldShape& out) {
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        out.kind = Kind::Sphere;
        out.center = sphere->worldCenter();
        out.radius = sphere->worldRadius();
        return out.radius > 0;
    }
    const auto* box = dynamic_cast<const BoxCollider*>(&collider);
    if (!box) return false;
    const Matrix4 m = box->transform().LocalToWorldMatrix();
    out.kind = Kind::Box;
    out.center = Vector3(m * Vector4(box->center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        // Column i is the image of local axis i, so its length is the scale along that axis and
        // its direction the world axis. Scale 2 with size 3 gives a half extent of 3.
        const Vector3 column(m[i]);
        const float len = glm::length(column);
        if (!(len > 1e-8f)) return false;
        out.axis[i] = column / len;
        out.half[i] = len * std::abs(box->size[i]) * 0.5f;
    }
    return true;
}

Bounds WorldShape::bounds() const {
    if (kind == Kind::Sphere) return {center, Vector3(radius)};
    // Each axis adds its reach in absolute terms, so a unit cube turned 45 degrees about z reaches
    // about 0.71 in x and y.
    return {center, glm::abs(axis[0]) * half.x + glm::abs(axis[1]) * half.y + glm::abs(axis[2]) * half.z};
}

}  // namespace mt
