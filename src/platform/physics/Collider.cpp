/*
 * Keeps a process-wide list that each collider joins on construction and leaves on destruction,
 * and checks and normalises rays before the shape's own test sees them.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace mt {
namespace {
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> colliders = [] {
        std::vector<Collider*> v;
        v.reserve(1024);
        return v;
    }();
    return colliders;
}
}  // namespace

Collider::Collider() {
    auto& r = Registry();
    _registryIndex = r.size();
    r.push_back(this);
}

Collider::~Collider() {
    auto& r = Registry();
    Collider* last = r.back();
    // The last entry fills the gap, so removal takes constant time but changes the order; when
    // this is the last entry, both assignments change nothing.
    r[_registryIndex] = last;
    last->_registryIndex = _registryIndex;
    r.pop_back();
}

const std::vector<Collider*>& Collider::all() { return Registry(); }

int Collider::layer() const { return gameObject().layer(); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const float len = glm::length(ray.direction);
    // Negated comparisons also turn away NaN, which fails every ordered comparison.
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance >= 0.0f)) return false;
    Ray unit{ray.origin, ray.direction / len};
    return CastUnitRay(unit, hit, std::isfinite(maxDistance) ? maxDistance : 3.0e38f);
}

}  // namespace mt
