/*
 * Turns frame time into fixed steps and, in each, moves the awake bodies, takes a world-space
 * snapshot of the solid colliders, and resolves touching pairs one after another. Every correction
 * is written to the bodies and to the snapshot, so later pairs in the same step work with the
 * result of earlier ones. New contacts are queued while solving and delivered only at the end of
 * the step, when no shape is in use any more.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/GameObjectMessage.h"
#include "platform/physics/Rigidbody.h"

namespace mt {
namespace {

constexpr float kSlop = 0.002f;             // overlap left in place so resting contacts persist
constexpr float kCorrection = 0.8f;         // share of the remaining overlap removed per step
constexpr float kBounceThreshold = 1.0f;    // slower impacts do not bounce
constexpr float kContactSpinDamping = 0.1f; // spin lost per step and unit of friction in contact

// Pairs are compared across steps, when a collider may be gone, so they hold numbers and not
// pointers. Slot 3 with generation 2 gives 0x0000000300000002.
uint64_t IdOf(const Collider& c) { return (static_cast<uint64_t>(c.Slot()) << 32) | c.Generation(); }

}  // namespace

PhysicsWorld::PhysicsWorld() : _engine(&Engine::Get()) {
    _shapes.reserve(1024);
    _contacts.reserve(256);
    _previous.reserve(256);
    _began.reserve(64);
    _hook = _engine->AddHook(FrameStage::Physics, [this] { Advance(Engine::Get().deltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    // The engine may already be gone or replaced; the hook is removed only from the one it was
    // added to.
    if (Engine::TryGet() == _engine) _engine->RemoveHook(_hook);
}

void PhysicsWorld::Advance(float deltaTime) {
    if (!(fixedDeltaTime > 0) || !(deltaTime > 0)) return;
    _accumulator += deltaTime;
    // A small tolerance keeps 60 Hz frames at exactly one step despite rounding.
    int steps = static_cast<int>(std::floor(_accumulator / fixedDeltaTime + 1e-3f));
    // Time short of a whole step waits for the next frame: with steps of 1/60 s, a frame of 0.025
    // s runs one and keeps about 0.0083 s. The tolerance can round up to a step not quite covered,
    // which leaves a tiny negative rest; that is set to zero.
    _accumulator -= static_cast<float>(steps) * fixedDeltaTime;
    if (_accumulator < 0) _accumulator = 0;
    // A frame of 0.1 s asks for six steps of 1/60 s; with the limit at 4, two are dropped, so a
    // slow frame cannot pile up work for the next.
    if (steps > maxStepsPerFrame) {
        steps = maxStepsPerFrame;
        _accumulator = 0;
    }
    for (int i = 0; i < steps; ++i) Step(fixedDeltaTime);
}

void PhysicsWorld::Step(float dt) {
    bool anyAwake = false;
    for (Rigidbody* body : Rigidbody::all()) {
        if (!body->isAwake()) continue;
        Integrate(*body, dt, gravity);
        anyAwake = true;
    }
    _contacts.clear();
    if (anyAwake) {
        BuildShapes();
        SolveContacts();
    }
    // RecordContact searches _previous by bisection in the next step, so the list must be sorted
    // before the swap.
    std::sort(_contacts.begin(), _contacts.end());
    _contacts.erase(std::unique(_contacts.begin(), _contacts.end()), _contacts.end());
    _previous.swap(_contacts);
    SendBegan();
}

void PhysicsWorld::Integrate(Rigidbody& body, float dt, const Vector3& gravity) {
    Vector3 v = body.velocity + body._pendingLinear * dt;
    if (body.useGravity) v += gravity * dt;
    // Dividing by 1 + drag * dt slows the body without ever reversing it, however large the drag:
    // drag 60 at dt 1/60 halves the speed.
    v *= 1.0f / (1.0f + std::max(body.drag, 0.0f) * dt);
    Vector3 w = body.angularVelocity + body._pendingAngular * dt;
    w *= 1.0f / (1.0f + std::max(body.angularDrag, 0.0f) * dt);
    const float speed = glm::length(w);
    if (speed > body.maxAngularVelocity && speed > 0) w *= body.maxAngularVelocity / speed;
    // Waiting forces act for one step only; left in place they would be applied again in the next.
    body._pendingLinear = Vector3(0);
    body._pendingAngular = Vector3(0);
    body.velocity = v;
    body.angularVelocity = w;

    Transform& t = body.transform();
    // The position moves with the velocity just updated, not with the one the step began with.
    t.SetPosition(t.position() + v * dt);
    const float angle = glm::length(w) * dt;
    // The turn is about a world axis, so it multiplies from the left. Without the check a body
    // that does not spin would normalize a zero vector.
    if (angle > 0) t.SetRotation(glm::angleAxis(angle, glm::normalize(w)) * t.rotation());
}

void PhysicsWorld::BuildShapes() {
    _shapes.clear();
    const auto& colliders = Collider::all();
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* c = colliders[i];
        if (!c->participates() || c->isTrigger) continue;
        Shape s{};
        if (!WorldShape::From(*c, s.geom)) continue;
        s.collider = c;
        Rigidbody* body = c->attachedRigidbody();
        // A collider on a kinematic body counts as fixed here: contacts neither move it nor change
        // its body's velocity.
        s.body = body && body->isDynamic() ? body : nullptr;
        s.awake = s.body && s.body->isAwake();
        s.order = s.body ? s.body->_registryIndex : Rigidbody::all().size();
        // The body's index leads and the collider's index breaks ties, so shapes of one body
        // become neighbours after sorting. With 10 colliders and 3 bodies, collider 7 on body 2
        // gets 27 and a fixed collider 4 gets 34.
        s.order = s.order * colliders.size() + i;
        s.box = s.geom.bounds();
        _shapes.push_back(s);
    }
    std::sort(_shapes.begin(), _shapes.end(), [](const Shape& x, const Shape& y) { return x.order < y.order; });
    // Shapes of one body sit together; each remembers its group so corrections move them all.
    for (size_t i = 0; i < _shapes.size();) {
        size_t end = i + 1;
        while (_shapes[i].body && end < _shapes.size() && _shapes[end].body == _shapes[i].body) ++end;
        for (size_t k = i; k < end; ++k) {
            _shapes[k].groupBegin = i;
            _shapes[k].groupEnd = end;
        }
        i = end;
    }
}

void PhysicsWorld::SolveContacts() {
    // Dynamic shapes come first, so each pair is met once with a dynamic first side.
    for (size_t i = 0; i < _shapes.size() && _shapes[i].body; ++i) {
        // Starting after the group skips shapes of the same body, which must not push each other
        // apart.
        for (size_t j = _shapes[i].groupEnd; j < _shapes.size(); ++j) {
            Shape& a = _shapes[i];
            Shape& b = _shapes[j];
            if (!a.awake && !b.awake) continue;
            Bounds grown = a.box;
            // Without the growth, pairs that are apart by less than the contact margin would be
            // dropped before Collide could count them as touching.
            grown.Expand(2 * Narrowphase::kContactMargin);
            if (!grown.Intersects(b.box)) continue;
            ShapeContact contact;
            if (!Narrowphase::Collide(a.geom, b.geom, contact)) continue;
            // Recorded before Resolve, so the message carries the velocities from before this
            // contact's own impulse.
            RecordContact(a, b, contact);
            Resolve(a, b, contact);
        }
    }
}

void PhysicsWorld::RecordContact(const Shape& a, const Shape& b, const ShapeContact& contact) {
    uint64_t ia = IdOf(*a.collider);
    uint64_t ib = IdOf(*b.collider);
    const PairKey key = ia < ib ? PairKey{ia, ib} : PairKey{ib, ia};
    _contacts.push_back(key);
    if (std::binary_search(_previous.begin(), _previous.end(), key)) return;
    const Vector3 zero(0);
    _began.push_back({Ref<Collider>(a.collider), Ref<Collider>(b.collider), contact.point, contact.normal,
                      a.body ? a.body->velocity : zero, b.body ? b.body->velocity : zero});
}

void PhysicsWorld::Resolve(Shape& a, Shape& b, const ShapeContact& contact) {
    Rigidbody& bodyA = *a.body;
    Rigidbody* bodyB = b.body;
    const float invA = bodyA.inverseMass();
    const float invB = bodyB ? bodyB->inverseMass() : 0.0f;
    const float invSum = invA + invB;
    const Vector3 n = contact.normal;

    const Vector3 vr = bodyA.velocity - (bodyB ? bodyB->velocity : Vector3(0));
    const float vn = glm::dot(vr, n);
    // The normal points from b to a, so a negative vn means the two approach. Sides already
    // parting get no impulse, only the overlap correction below.
    if (vn < 0) {
        float e = std::clamp(std::max(a.collider->bounciness, b.collider->bounciness), 0.0f, 1.0f);
        if (-vn < kBounceThreshold) e = 0;
        // With a falling at 3 on a fixed shape, e = 0.5 and invA = 1, j is 1.5 * 3 = 4.5 and the
        // velocity goes from -3 to +1.5.
        const float j = -(1.0f + e) * vn / invSum;
        bodyA.velocity += n * (j * invA);
        if (bodyB) bodyB->velocity -= n * (j * invB);

        const Vector3 vt = vr - n * vn;
        const float vtLen = glm::length(vt);
        // The geometric mean lets a frictionless side make the whole contact frictionless.
        const float mu = std::sqrt(std::max(a.collider->friction, 0.0f) * std::max(b.collider->friction, 0.0f));
        if (vtLen > 1e-6f) {
            // Friction at most stops the sliding and never reverses it; beyond that it is limited
            // by the normal impulse. With j = 4.5 and mu = 0.6 the limit is 2.7, so a slide of 2
            // at invSum 1 stops fully.
            const float jt = std::min(vtLen / invSum, mu * j);
            const Vector3 tangent = vt / vtLen;
            bodyA.velocity -= tangent * (jt * invA);
            if (bodyB) bodyB->velocity += tangent * (jt * invB);
        }
        // Contacts only push bodies; rubbing against a surface slows their spin instead.
        const float keep = std::max(0.0f, 1.0f - mu * kContactSpinDamping);
        bodyA.angularVelocity *= keep;
        if (bodyB) bodyB->angularVelocity *= keep;
    }

    // The lighter side moves more. A depth of 0.012 leaves 0.01 above the slop, of which 0.008 is
    // removed; with both inverse masses 1, each side moves 0.004.
    const float push = std::max(contact.depth - kSlop, 0.0f) * kCorrection / invSum;
    if (push <= 0) return;
    MoveGroup(a, n * (push * invA));
    if (bodyB) MoveGroup(b, -n * (push * invB));
}

// The member must have a body. Its cached shapes move along with the transform, since the rest of
// the step reads only the snapshot.
void PhysicsWorld::MoveGroup(const Shape& member, const Vector3& delta) {
    Transform& t = member.body->transform();
    t.SetPosition(t.position() + delta);
    for (size_t k = member.groupBegin; k < member.groupEnd; ++k) {
        _shapes[k].geom.center += delta;
        _shapes[k].box.center += delta;
    }
}

void PhysicsWorld::SendBegan() {
    // Receivers may destroy either side; every delivery checks its links first.
    for (size_t i = 0; i < _began.size(); ++i) {
        const Began& e = _began[i];
        if (Collider* a = e.a.Get(); a && e.b) Deliver(*a, *e.b.Get(), e.point, e.normal, e.velocityB - e.velocityA);
        // The first delivery may have destroyed either side, so both links are looked up again.
        // This side gets the normal and the relative velocity reversed.
        if (Collider* b = e.b.Get(); b && e.a) Deliver(*b, *e.a.Get(), e.point, -e.normal, e.velocityA - e.velocityB);
    }
    _began.clear();
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, const Vector3& point, const Vector3& normal,
                           const Vector3& relativeVelocity) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = &other.gameObject();
    collision.point = point;
    collision.normal = normal;
    collision.relativeVelocity = relativeVelocity;
    GameObject& own = self.gameObject();
    Rigidbody* body = self.attachedRigidbody();
    // Taken before the first Send, whose receivers may destroy the body's object; the link then
    // reads as empty and the second Send is skipped.
    const Ref<GameObject> bodyObject(body ? &body->gameObject() : nullptr);
    const Ref<Collider> otherAlive(&other);
    GameObjectMessage::Send(own, [&](Component& c) {
        if (otherAlive) c.OnCollisionEnter(collision);
    });
    // A body with child colliders hears about their contacts too.
    if (bodyObject && bodyObject.Get() != &own && otherAlive)
        GameObjectMessage::Send(*bodyObject.Get(), [&](Component& c) {
            if (otherAlive) c.OnCollisionEnter(collision);
        });
}

}  // namespace mt
