/*
 * Holds the body's mass properties and turns forces into velocity changes, and keeps a list of all
 * bodies in creation order. Force and Acceleration gather in pending sums for the physics step,
 * while Impulse and VelocityChange alter the velocities at once. Mass and inertia are floored
 * before they are divided by, so zero values still give finite results.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace mt {
namespace {
// The list holds plain pointers and owns nothing; each body enters in its constructor and leaves
// in its destructor.
std::vector<Rigidbody*>& Registry() {
    static std::vector<Rigidbody*> bodies = [] {
        std::vector<Rigidbody*> v;
        v.reserve(256);
        return v;
    }();
    return bodies;
}
constexpr float kMinMass = 1e-7f;
constexpr float kMinInertia = 1e-9f;
}  // namespace

Rigidbody::Rigidbody() {
    auto& r = Registry();
    _registryIndex = r.size();
    r.push_back(this);
}

Rigidbody::~Rigidbody() {
    // Kept in creation order (not swapped) so the step visits bodies the same way every run.
    auto& r = Registry();
    r.erase(r.begin() + static_cast<std::ptrdiff_t>(_registryIndex));
    // Every body behind the gap moved down one place, so its stored index must follow or its own
    // erase would hit the wrong entry.
    for (size_t i = _registryIndex; i < r.size(); ++i) r[i]->_registryIndex = i;
}

const std::vector<Rigidbody*>& Rigidbody::all() { return Registry(); }

float Rigidbody::inverseMass() const { return 1.0f / std::max(mass, kMinMass); }

// A body with useGravity set counts as awake even at rest; a kinematic one never does.
bool Rigidbody::isAwake() const {
    if (!isDynamic()) return false;
    const Vector3 zero(0);
    return useGravity || velocity != zero || angularVelocity != zero || _pendingLinear != zero ||
           _pendingAngular != zero;
}

Vector3 Rigidbody::inertiaTensor() const {
    const float m = std::max(mass, kMinMass);
    const Vector3 scale = glm::abs(transform().lossyScale());
    if (const auto* box = gameObject().GetComponent<BoxCollider>()) {
        const Vector3 s = glm::abs(box->size) * scale;
        const Vector3 s2 = s * s;
        // A box of mass 12 and world size (1, 2, 3) gives (13, 10, 5). A box is looked for first,
        // so it wins over a sphere on the same object.
        return Vector3(s2.y + s2.z, s2.x + s2.z, s2.x + s2.y) * (m / 12.0f);
    }
    float r = 0.5f;
    if (const auto* sphere = gameObject().GetComponent<SphereCollider>()) r = sphere->worldRadius();
    // Solid sphere: mass 1 and radius 0.5 give 0.1 about each axis.
    return Vector3(0.4f * m * r * r);
}

Vector3 Rigidbody::AngularChange(const Vector3& torque) const {
    // Solve in the body's own axes, where the inertia is diagonal.
    const Quaternion q = transform().rotation();
    const Vector3 local = glm::inverse(q) * torque;
    return q * (local / glm::max(inertiaTensor(), Vector3(kMinInertia)));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        // A force of 10 on a mass of 2 adds 5 to the pending acceleration.
        case ForceMode::Force: _pendingLinear += force * inverseMass(); break;
        case ForceMode::Acceleration: _pendingLinear += force; break;
        case ForceMode::Impulse: velocity += force * inverseMass(); break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force: _pendingAngular += AngularChange(torque); break;
        case ForceMode::Acceleration: _pendingAngular += torque; break;
        case ForceMode::Impulse: angularVelocity += AngularChange(torque); break;
        case ForceMode::VelocityChange: angularVelocity += torque; break;
    }
    // Scaling the whole vector limits the speed but keeps the axis: 14 with a limit of 7 is
    // halved.
    const float w = glm::length(angularVelocity);
    if (w > maxAngularVelocity && w > 0) angularVelocity *= maxAngularVelocity / w;
}

}  // namespace mt
