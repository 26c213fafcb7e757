#pragma once
// Moves the rigid bodies in fixed steps at the start of every frame and raises
// OnCollisionEnter once when two colliders begin to touch. Create one after the Engine and
// destroy it before; it hooks itself into the engine's physics stage.
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Bounds.h"
#include "platform/physics/Narrowphase.h"

namespace mt {

class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity{0, -9.81f, 0};
    float fixedDeltaTime = 1.0f / 60.0f;
    // A long frame runs at most this many steps; the rest of its time is dropped.
    int maxStepsPerFrame = 4;

    // Runs as many fixed steps as the frame's time covers (the hook calls this).
    void Advance(float deltaTime);
    // One step: integrate, resolve contacts, then send the contact-begin messages.
    void Step(float dt);

    // Pairs of colliders touching after the last step.
    size_t contactCount() const { return _contacts.size(); }

private:
    struct Shape {
        Collider* collider;
        Rigidbody* body;  // dynamic body moving this shape, or null for a fixed shape
        size_t order;     // sort key: bodies in creation order first, fixed shapes last
        size_t groupBegin, groupEnd;
        bool awake;
        WorldShape geom;
        Bounds box;
    };
    struct PairKey {
        uint64_t a, b;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Began {
        Ref<Collider> a, b;
        Vector3 point, normal;  // normal pushes a out of b
        Vector3 velocityA, velocityB;
    };

    static void Integrate(Rigidbody& body, float dt, const Vector3& gravity);
    void BuildShapes();
    void SolveContacts();
    void Resolve(Shape& a, Shape& b, const ShapeContact& contact);
    void MoveGroup(const Shape& member, const Vector3& delta);
    void RecordContact(const Shape& a, const Shape& b, const ShapeContact& contact);
    void SendBegan();
    static void Deliver(Collider& self, Collider& other, const Vector3& point, const Vector3& normal,
                        const Vector3& relativeVelocity);

    Engine::HookId _hook = 0;
    Engine* _engine = nullptr;
    float _accumulator = 0;
    std::vector<Shape> _shapes;
    std::vector<PairKey> _contacts;
    std::vector<PairKey> _previous;
    std::vector<Began> _began;
};

}  // namespace mt
