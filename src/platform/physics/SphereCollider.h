#pragma once
// A sphere in its object's local space; the radius grows with the largest axis of the scale.
#include "platform/physics/Collider.h"

namespace mt {

class SphereCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;

    Vector3 worldCenter() const;
    float worldRadius() const;
    Bounds bounds() const override;

protected:
    bool CastUnitRay(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

}  // namespace mt
