/*
 * Drops, pushes and spins bodies in a small physics scene and checks where they end up and which
 * contact messages arrive. The fixture's helpers build static floors and moving bodies, and each
 * object they make carries a log that writes into one shared list, so a test can compare both
 * sides of a contact in order. Time usually moves through the engine in steps of a sixtieth of a
 * second, while a few tests drive the physics world directly to count or isolate its steps.
 */
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace mt {
namespace {

constexpr float kDt = 1.0f / 60;

// Records each contact begin as "self<-other".
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>* log) : _log(log) {}
    void OnCollisionEnter(const Collision& c) override {
        _log->push_back(gameObject().name() + "<-" + c.gameObject->name());
        last = c;
    }
    Collision last;

private:
    // Borrowed from the fixture, so the entries of all objects in a test land in one list in the
    // order the messages arrive.
    std::vector<std::string>* _log;
};

// Destroys whatever it touches, at once.
class Crusher : public Component {
public:
    // The other object is gone before this message returns, while the world is still handing out
    // the messages of that contact.
    void OnCollisionEnter(const Collision& c) override { GameObject::DestroyImmediate(c.gameObject); }
};

class RigidbodyTest : public ::testing::Test {
protected:
    // Has no Rigidbody, so it stays where it is put. The box is centred on the position: at y 0
    // with height 1 its top is at 0.5.
    GameObject* Floor(const char* name, Vector3 position, Vector3 size = {10, 1, 10}) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>()->size = size;
        o->AddComponent<ContactLog>(&contacts);
        return o;
    }
    Rigidbody* Body(const char* name, Vector3 position, bool sphere = false) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        if (sphere) o->AddComponent<SphereCollider>();
        else o->AddComponent<BoxCollider>();
        o->AddComponent<ContactLog>(&contacts);
        return o->AddComponent<Rigidbody>();
    }
    // Adding a half before the cast rounds to the nearest step count, so a product that lands just
    // under a whole number does not lose a step. Run(3) makes 180 steps.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Step(kDt);
    }
    // Declared before the world, so it is built first and destroyed after it.
    Engine engine;
    PhysicsWorld world;
    std::vector<std::string> contacts;
};

// With the velocity updated before the position, 60 steps fall 9.81 * 61 / 120 = 4.987, which is
// within 0.1 of the ideal 4.905.
TEST_F(RigidbodyTest, GravityFallsKinematicAndGravityOffBodiesStay) {
    Rigidbody* falling = Body("falling", {0, 0, 0});
    Rigidbody* floating = Body("floating", {5, 0, 0});
    floating->useGravity = false;
    Rigidbody* kinematic = Body("kinematic", {10, 0, 0});
    kinematic->isKinematic = true;
    Run(1);
    // One second of fixed steps: close to g/2 below, slightly more as the velocity leads.
    EXPECT_NEAR(falling->transform().position().y, -0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-3f);
    // Compared exactly, because a body that nothing acts on must not move even by a rounding
    // error.
    EXPECT_EQ(floating->transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(kinematic->transform().position(), Vector3(10, 0, 0));
}

TEST_F(RigidbodyTest, ForceModes) {
    struct Row {
        ForceMode mode;
        bool torque;
        Vector3 beforeStep;  // change at once
        Vector3 afterStep;   // change once one step has run
    };
    // Mass 2, a unit cube: inertia 2/6 about each axis, so a torque of 0.1 turns 0.3 rad/s.
    const Row rows[] = {
        {ForceMode::Impulse, false, {-2.5f, 2.5f, 0}, {-2.5f, 2.5f, 0}},
        {ForceMode::VelocityChange, false, {-5, 5, 0}, {-5, 5, 0}},
        {ForceMode::Force, false, {0, 0, 0}, {-2.5f * kDt, 2.5f * kDt, 0}},
        {ForceMode::Acceleration, false, {0, 0, 0}, {-5 * kDt, 5 * kDt, 0}},
        {ForceMode::Impulse, true, {-0.15f, 0.15f, 0}, {-0.15f, 0.15f, 0}},
        {ForceMode::VelocityChange, true, {-0.05f, 0.05f, 0}, {-0.05f, 0.05f, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(r.mode) << (r.torque ? " torque" : " force"));
        Rigidbody* body = Body("body", {0, 0, 0});
        body->mass = 2;
        // Gravity would add -0.16 to the y velocity in the one step and hide the change under
        // test.
        body->useGravity = false;
        body->angularDrag = 0;
        const Vector3 amount = r.torque ? Vector3(-0.05f, 0.05f, 0) : Vector3(-5, 5, 0);
        if (r.torque) body->AddTorque(amount, r.mode);
        else body->AddForce(amount, r.mode);
        // A reference to the body's own field, so the same name reads the new value after the
        // step. It must not be used once the body is destroyed at the end of the row.
        const Vector3& read = r.torque ? body->angularVelocity : body->velocity;
        EXPECT_NEAR(read.x, r.beforeStep.x, 1e-5f);
        EXPECT_NEAR(read.y, r.beforeStep.y, 1e-5f);
        world.Step(kDt);
        EXPECT_NEAR(read.x, r.afterStep.x, 1e-5f);
        EXPECT_NEAR(read.y, r.afterStep.y, 1e-5f);
        GameObject::DestroyImmediate(&body->gameObject());
    }
}

TEST_F(RigidbodyTest, SpinIsCappedAndKinematicBodiesIgnoreForces) {
    Rigidbody* match = Body("match", {0, 0, 0});
    match->transform().SetLocalScale({0.05f, 0.05f, 0.5f});
    // An impulse acts at once, so the cap is checked without a step. It limits the length of the
    // whole spin vector, not each axis by itself.
    match->AddTorque({300, 0, 5}, ForceMode::Impulse);
    EXPECT_NEAR(glm::length(match->angularVelocity), match->maxAngularVelocity, 1e-4f);
    Rigidbody* pinned = Body("pinned", {5, 0, 0});
    pinned->isKinematic = true;
    pinned->AddForce({1, 1, 1}, ForceMode::Impulse);
    pinned->AddTorque({1, 1, 1}, ForceMode::Impulse);
    EXPECT_EQ(pinned->velocity, Vector3(0));
    EXPECT_EQ(pinned->angularVelocity, Vector3(0));
}

TEST_F(RigidbodyTest, BodiesLandOnAFloorAndReportOneContactBegin) {
    struct Row {
        bool sphere;
        float restingY;  // floor top at 0.5; a unit box or a sphere of radius 0.5 rests at 1
    };
    for (const Row r : {Row{false, 1.0f}, Row{true, 1.0f}}) {
        SCOPED_TRACE(r.sphere ? "sphere" : "box");
        // The fixture lives for the whole test, so the list still holds the box's contacts when
        // the sphere's row begins.
        contacts.clear();
        GameObject* floor = Floor("floor", {0, 0, 0});
        Rigidbody* body = Body("body", {0, 4, 0}, r.sphere);
        Run(3);
        EXPECT_NEAR(body->transform().position().y, r.restingY, 0.01f);
        // The tolerance leaves room for one step of gravity, 9.81 / 60 = 0.16, in the velocity of
        // a resting body.
        EXPECT_NEAR(glm::length(body->velocity), 0, 0.2f);
        // The body lies on the floor for most of the 180 steps, yet each side hears of it once,
        // the body first.
        EXPECT_EQ(contacts, (std::vector<std::string>{"body<-floor", "floor<-body"}));
        const Collision& hit = body->gameObject().GetComponent<ContactLog>()->last;
        EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
        // The body falls 3 units before it touches, which gives about sqrt(2 * 9.81 * 3) = 7.7,
        // well over 5.
        EXPECT_GT(hit.relativeVelocity.y, 5);  // the floor rushes up at the falling body
        GameObject::DestroyImmediate(floor);
        GameObject::DestroyImmediate(&body->gameObject());
    }
}

// A trigger (a cell's pick) lets a falling body through to the floor under it, and is still hit
// by rays.
TEST_F(RigidbodyTest, ABodyFallsThroughATriggerToTheFloorBelow) {
    Floor("floor", {0, 0, 0});
    GameObject* pick = Floor("pick", {0, 2, 0}, {2, 1, 2});
    pick->GetComponent<BoxCollider>()->isTrigger = true;
    Rigidbody* body = Body("body", {0, 5, 0});
    Run(3);
    EXPECT_NEAR(body->transform().position().y, 1.0f, 0.01f);
    // The pick has a log too, so a message on either side of the trigger would show up here.
    EXPECT_EQ(contacts, (std::vector<std::string>{"body<-floor", "floor<-body"}));
    RaycastHit hit;
    EXPECT_TRUE(pick->GetComponent<BoxCollider>()->Raycast(Ray{{0, 9, 0}, {0, -1, 0}}, hit, 20));
}

TEST_F(RigidbodyTest, RestingAcrossASeamStaysStillAndReportsEachFloorOnce) {
    // The two floors meet at x = 0, right under the middle of the body, so half of it rests on
    // each.
    Floor("left", {-0.5f, 0, 0}, {1, 1, 4});
    Floor("right", {0.5f, 0, 0}, {1, 1, 4});
    Rigidbody* body = Body("body", {0, 2, 0});
    Run(1);
    const Vector3 settled = body->transform().position();
    EXPECT_NEAR(settled.y, 1.0f, 0.01f);
    // Uneven support from the two floors would push the body sideways.
    EXPECT_NEAR(settled.x, 0.0f, 1e-4f);
    Run(2);
    EXPECT_NEAR(glm::length(body->transform().position() - settled), 0, 1e-3f);
    // Sorted because the order in which the two floors report is not part of what is tested.
    std::sort(contacts.begin(), contacts.end());
    EXPECT_EQ(contacts, (std::vector<std::string>{"body<-left", "body<-right", "left<-body", "right<-body"}));
    EXPECT_EQ(world.contactCount(), 2u);
}

TEST_F(RigidbodyTest, BoxesStackAndSlideToRestWithFriction) {
    Floor("floor", {0, 0, 0});
    Rigidbody* bottom = Body("bottom", {0, 1.5f, 0});
    Rigidbody* top = Body("top", {0, 3, 0});
    // Placed at its resting height, so friction works from the start. Without it, a speed of 4
    // would cover 12 units in the 3 seconds.
    Rigidbody* slider = Body("slider", {-3, 1.0f, 0});
    slider->velocity = {4, 0, 0};
    Run(3);
    EXPECT_NEAR(bottom->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(top->transform().position().y, 2.0f, 0.03f);
    EXPECT_NEAR(slider->velocity.x, 0, 1e-3f);
    EXPECT_LT(slider->transform().position().x, 0);
    // A second entry would mean that the stacked boxes had parted and met again while settling.
    EXPECT_EQ(std::count(contacts.begin(), contacts.end(), "top<-bottom"), 1);
}

TEST_F(RigidbodyTest, BouncyFloorThrowsAFallingBallBackUp) {
    // Only the floor is made bouncy, so its value alone must be enough to throw the ball back.
    Floor("floor", {0, 0, 0})->GetComponent<BoxCollider>()->bounciness = 1;
    Rigidbody* ball = Body("ball", {0, 3, 0}, true);
    float highest = 0;
    // The ball starts at 3, above the height asked for, so heights count only once its velocity
    // has turned upwards. It lands after about 0.64 s and peaks about as long after that, well
    // within the 120 steps.
    bool landed = false;
    for (int i = 0; i < 120; ++i) {
        engine.Step(kDt);
        if (!landed && ball->velocity.y > 0) landed = true;
        if (landed) highest = std::max(highest, ball->transform().position().y);
    }
    EXPECT_GT(highest, 2.5f);
}

TEST_F(RigidbodyTest, DisabledColliderLetsABodyFallThrough) {
    GameObject* floor = Floor("floor", {0, 0, 0});
    floor->GetComponent<BoxCollider>()->SetEnabled(false);
    Rigidbody* body = Body("body", {0, 2, 0});
    Run(1);
    EXPECT_LT(body->transform().position().y, -1.0f);
    EXPECT_TRUE(contacts.empty());
}

TEST_F(RigidbodyTest, GravityOffBodyAtRestDoesNotCollideUntilThrown) {
    Floor("cell", {0, 0, 0}, {2, 1, 2});
    Rigidbody* coin = Body("coin", {0, 0.3f, 0}, true);  // overlapping the cell collider
    coin->useGravity = false;
    Run(1);
    // The sphere reaches down to -0.2 while the cell's top is at 0.5, so pushing the overlap apart
    // would move the coin and fail this exact comparison.
    EXPECT_EQ(coin->transform().position(), Vector3(0, 0.3f, 0));
    EXPECT_TRUE(contacts.empty());
    coin->useGravity = true;
    coin->AddForce({0, 3, 0}, ForceMode::Impulse);
    engine.Step(kDt);
    EXPECT_FALSE(contacts.empty());
}

TEST_F(RigidbodyTest, ReceiverDestroyingTheOtherSideIsSafe) {
    GameObject* floor = Floor("floor", {0, 0, 0});
    Rigidbody* body = Body("body", {0, 2, 0});
    // Body() has already added the log, and the log's entry needs the floor's name, which must be
    // read before the floor is destroyed.
    body->gameObject().AddComponent<Crusher>();
    // Turns false once its object is destroyed, where the plain pointer could no longer be used.
    const Ref<GameObject> floorLink(floor);
    Run(1);
    EXPECT_FALSE(floorLink);
    // The floor's own message never came: it was gone before its turn.
    EXPECT_EQ(contacts, (std::vector<std::string>{"body<-floor"}));
    EXPECT_LT(body->transform().position().y, 0.0f);  // and the body falls on
}

TEST_F(RigidbodyTest, ChildColliderMovesWithItsBodyAndBothHearTheContact) {
    Floor("floor", {0, 0, 0});
    GameObject* root = GameObject::Create("root");
    root->transform().SetPosition({0, 3, 0});
    root->AddComponent<ContactLog>(&contacts);
    // The body's object has no collider of its own; the only shape is the child's sphere. That
    // comes to rest at 0.5 + 0.25 = 0.75.
    Rigidbody* body = root->AddComponent<Rigidbody>();
    GameObject* part = GameObject::Create("part");
    part->transform().SetParent(&root->transform(), false);
    part->transform().SetLocalPosition({0, -0.5f, 0});
    part->AddComponent<SphereCollider>()->radius = 0.25f;
    part->AddComponent<ContactLog>(&contacts);
    Run(2);
    EXPECT_EQ(part->GetComponent<SphereCollider>()->attachedRigidbody(), body);
    EXPECT_NEAR(part->transform().position().y, 0.75f, 0.01f);
    std::sort(contacts.begin(), contacts.end());
    // The floor is told of the part that holds the collider, not of the root that holds the body,
    // and hears of it once.
    EXPECT_EQ(contacts, (std::vector<std::string>{"floor<-part", "part<-floor", "root<-floor"}));
}

TEST_F(RigidbodyTest, FixedStepsFollowTheFrameTime) {
    struct Row {
        float frame;
        int frames;
        int steps;
    };
    // 30 Hz frames run two steps each, 120 Hz frames one every other frame, a long stall is cut.
    const Row rows[] = {{1.0f / 60, 6, 6}, {1.0f / 30, 3, 6}, {1.0f / 120, 6, 3}, {1.0f, 1, 4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frame);
        Rigidbody* body = Body("body", {0, 0, 0});
        // The world is shared by the rows and carries unused time from one call to the next, so
        // the earlier rows add up to whole steps. The one-second stall, which would be 60 steps
        // but is cut to 4, comes last.
        for (int i = 0; i < r.frames; ++i) world.Advance(r.frame);
        // Each step adds one step of gravity to the velocity.
        EXPECT_NEAR(body->velocity.y, -9.81f * static_cast<float>(r.steps) * kDt, 1e-4f);
        GameObject::DestroyImmediate(&body->gameObject());
    }
}

}  // namespace
}  // namespace mt
