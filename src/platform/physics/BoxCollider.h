#pragma once
// A box in its object's local space, turned and scaled with the object's transform.
#include "platform/physics/Collider.h"

namespace mt {

class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    Bounds bounds() const override;

protected:
    bool CastUnitRay(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

}  // namespace mt
