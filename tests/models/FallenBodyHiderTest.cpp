// A thrown model body is hidden once it is done with: fallen out of sight, come to rest on
// something, or thrown long enough ago; a body carried with gravity off is left alone.
#include "models/FallenBodyHider.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ThrownBody : public ::testing::Test {
protected:
    void TearDown() override {
        physics.reset();
        engine.reset();
    }
    // A ground slab whose top is at y = 0, with the given friction.
    void Ground(float friction) {
        ground = mt::GameObject::Create("Ground");
        mt::GameObject* g = ground;
        auto* c = g->AddComponent<mt::BoxCollider>();
        c->size = {60, 1, 60};
        c->center = {0, -0.5f, 0};
        c->friction = friction;
    }
    mt::Rigidbody* Body(const mt::Vector3& at) {
        object = mt::GameObject::Create("Match");
        object->transform().SetPosition(at);
        object->AddComponent<mt::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
        auto* body = object->AddComponent<mt::Rigidbody>();
        body->useGravity = false;
        object->AddComponent<FallenBodyHider>();
        engine->Step(kFrame);
        return body;
    }
    // Seconds until the body is hidden, or nothing within the limit.
    std::optional<float> HiddenAfter(float limit) {
        for (float t = 0; t < limit; t += kFrame) {
            engine->Step(kFrame);
            if (!object->activeSelf()) return t + kFrame;
        }
        return std::nullopt;
    }

    std::unique_ptr<mt::Engine> engine = std::make_unique<mt::Engine>();
    std::unique_ptr<mt::PhysicsWorld> physics = std::make_unique<mt::PhysicsWorld>();
    mt::GameObject* object = nullptr;
    mt::GameObject* ground = nullptr;
};

TEST_F(ThrownBody, IsHiddenOnceDoneWithAndNotBefore) {
    struct Case {
        const char* what;
        std::optional<float> groundFriction;  // none: nothing to land on
        mt::Vector3 velocity;                  // given at the throw
        float earliest, latest;                // seconds after the throw it is hidden between
    };
    const Case cases[] = {
        // Lands (about 0.45 s), settles, lies still for half a second.
        {"lands and lies still", 0.6f, {0.3f, 0, 0}, 0.9f, 2.0f},
        // Slides on for ever without friction: the flight's bound.
        {"never stops", 0.0f, {2, 0, 0}, 3.95f, 4.05f},
        // Nothing below: gone once below the board's view.
        {"falls past the board", std::nullopt, {0, 0, 0}, 0.8f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.groundFriction) Ground(*c.groundFriction);
        mt::Rigidbody* body = Body({0, 1, 0});
        body->useGravity = true;
        body->velocity = c.velocity;
        const std::optional<float> hidden = HiddenAfter(6.0f);
        ASSERT_TRUE(hidden.has_value());
        EXPECT_GE(*hidden, c.earliest);
        EXPECT_LE(*hidden, c.latest);
        // Stilled with it, so a scene that shows it again starts from rest.
        EXPECT_FALSE(body->useGravity);
        EXPECT_EQ(glm::length(body->velocity), 0.0f);
        mt::GameObject::DestroyImmediate(object);
        if (ground) mt::GameObject::DestroyImmediate(ground);
        ground = nullptr;
    }
}

TEST_F(ThrownBody, ACarriedBodyStaysAndAShownAgainOneCountsAfresh) {
    Ground(0.0f);
    mt::Rigidbody* body = Body({0, 0.05f, 0});
    // Gravity off, lying still or moved by a scene: never hidden.
    EXPECT_FALSE(HiddenAfter(3.0f).has_value());
    for (int i = 0; i < 300; ++i) {
        object->transform().SetPosition({i * 0.01f, 0.5f, 0});
        engine->Step(kFrame);
    }
    EXPECT_TRUE(object->activeSelf());
    // Thrown, hidden at the bound; shown and thrown again, it gets the whole bound again.
    body->useGravity = true;
    body->velocity = {2, 0, 0};
    ASSERT_TRUE(HiddenAfter(4.1f).has_value());
    object->SetActive(true);
    object->transform().SetPosition({0, 0.05f, 0});
    body->useGravity = true;
    body->velocity = {2, 0, 0};
    const std::optional<float> again = HiddenAfter(6.0f);
    ASSERT_TRUE(again.has_value());
    EXPECT_GT(*again, 3.95f);
}

}  // namespace
