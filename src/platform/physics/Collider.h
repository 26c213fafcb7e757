#pragma once
// Base of the shapes that rays pick and rigid bodies collide with. A collider takes part while
// it is enabled and its object is active; its layer is its object's layer.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Bounds.h"
#include "platform/physics/RaycastHit.h"
#include "platform/core/Ray.h"

namespace mt {

class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Every live collider, enabled or not, in registration order (swap-removed on destruction).
    static const std::vector<Collider*>& all();

    // Enabled, on an active object and not being destroyed.
    bool participates() const { return !destroyed() && isActiveAndEnabled(); }
    int layer() const;
    // The body that moves this collider: on its object or the nearest ancestor with one.
    Rigidbody* attachedRigidbody() const;

    // World-space box around the shape.
    virtual Bounds bounds() const = 0;
    // Where the ray enters the shape within maxDistance. A ray that starts inside does not hit.
    // Works whether or not the collider takes part.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // A trigger is seen by rays and the pointer but stops no body (and sends no collision
    // messages): a button on the board that thrown things fly through.
    bool isTrigger = false;
    // Surface response for rigid bodies: friction coefficient and bounciness in [0, 1].
    float friction = 0.6f;
    float bounciness = 0.0f;

protected:
    friend class Physics;
    // As Raycast, with a unit direction and a finite, non-negative maxDistance.
    virtual bool CastUnitRay(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;

private:
    size_t _registryIndex = 0;
};

}  // namespace mt
