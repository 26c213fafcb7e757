#pragma once
// A body the physics step moves: gravity, velocity, forces and torques, contacts with colliders.
// Kinematic bodies are moved by their transform only and push dynamic bodies without yielding.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mt {

enum class ForceMode {
    Force,           // mass-scaled, applied over the next physics step
    Acceleration,    // applied over the next physics step, mass ignored
    Impulse,         // mass-scaled, at once
    VelocityChange,  // at once, mass ignored
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    static const std::vector<Rigidbody*>& all();

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    float maxAngularVelocity = 7.0f;  // radians per second
    Vector3 velocity{0, 0, 0};         // world units per second
    Vector3 angularVelocity{0, 0, 0};  // world axis, radians per second

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Principal moments about the body's local axes, from its own collider (a unit-density
    // solid of the body's mass), or a sphere of radius 0.5 without one.
    Vector3 inertiaTensor() const;
    // Dynamic: enabled, active, not kinematic.
    bool isDynamic() const { return !isKinematic && !destroyed() && isActiveAndEnabled(); }
    // Dynamic and with something to move it: gravity, motion, or a force waiting for the step.
    bool isAwake() const;

private:
    friend class PhysicsWorld;
    float inverseMass() const;
    Vector3 AngularChange(const Vector3& torque) const;

    Vector3 _pendingLinear{0, 0, 0};   // velocity change spread over the next step, per second
    Vector3 _pendingAngular{0, 0, 0};
    size_t _registryIndex = 0;
};

}  // namespace mt
