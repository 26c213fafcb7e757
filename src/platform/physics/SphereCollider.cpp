/*
 * Places the sphere in world space from its object's transform and solves the ray equation against
 * it.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace mt {

Vector3 SphereCollider::worldCenter() const { return transform().TransformPoint(center); }

float SphereCollider::worldRadius() const {
    const Vector3 s = glm::abs(transform().lossyScale());
    // Radius 0.5 under scale (1, -2, 3) gives 1.5; mirrored axes count by size.
    return std::abs(radius) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::bounds() const { return {worldCenter(), Vector3(worldRadius())}; }

bool SphereCollider::CastUnitRay(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Vector3 c = worldCenter();
    const float r = worldRadius();
    const Vector3 oc = ray.origin - c;
    // The quadratic below relies on a unit direction. From 5 away, aimed at the centre of a radius
    // 1 sphere: c2 = 24, b = -5, disc = 1, t = 4.
    const float c2 = glm::dot(oc, oc) - r * r;
    if (c2 < 0) return false;  // starts inside
    const float b = glm::dot(oc, ray.direction);
    if (b > 0) return false;  // pointing away
    const float disc = b * b - c2;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    hit.point = ray.GetPoint(t);
    hit.normal = r > 0 ? (hit.point - c) / r : -ray.direction;
    hit.distance = t;
    hit.collider = const_cast<SphereCollider*>(this);
    return true;
}

}  // namespace mt
