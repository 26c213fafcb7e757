/*
 * Walks the live colliders once and keeps the nearest hit, passing the best distance so far as the
 * limit for the next test so that farther shapes drop out early.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/physics/Collider.h"

namespace mt {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    const float len = glm::length(ray.direction);
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance >= 0.0f)) return false;
    const Ray unit{ray.origin, ray.direction / len};
    float best = std::isfinite(maxDistance) ? maxDistance : 3.0e38f;
    bool found = false;
    RaycastHit candidate;
    for (const Collider* c : Collider::all()) {
        if (!LayerMask::Contains(layerMask, c->layer()) || !c->participates()) continue;
        if (!c->CastUnitRay(unit, candidate, best)) continue;
        // Ties keep the first collider met, so picks are stable frame to frame.
        if (found && candidate.distance >= best) continue;
        // The caller's hit is written only from an accepted candidate, so a miss leaves it as it
        // was.
        hit = candidate;
        best = candidate.distance;
        found = true;
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

}  // namespace mt
