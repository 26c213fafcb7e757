// The flower and fire models: the flowers' delayed joins, effects that show nothing until their
// ramp plays, the chicken's turns adding up, and the match thrown under physics.
#include <algorithm>
#include <cmath>

#include "ModelSceneFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace model_test {
namespace {

float Angle(const mt::Transform& a, const mt::Transform& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a.rotation()) * b.rotation())));
}

TEST_F(ModelScene, FlowerFallsInTurnAndItsFirstStartOutlastsTheKnife) {
    ModelAnimationBase* model = Build("TweenFlower");
    ASSERT_NE(model, nullptr);
    mt::Transform& red = Node("Red").transform();
    mt::Transform& yellow = Node("Yellow").transform();
    mt::Transform& redCut = Node("Red Cut").transform();
    mt::Transform& yellowCut = Node("Yellow Cut").transform();
    EXPECT_NEAR(model->SequenceStartFirst().Duration(), 0.6f, 1e-4f);
    holder->PlayFirstAnimationForStart(0);
    // Knife 0 - 0.5 s; yellow 0.15 - 0.40 s; red joined at the yellow's delayed place, 0.35 - 0.60 s.
    struct Moment {
        float at;
        bool yellowMoved, yellowDone, redMoved, redDone, playing;
    };
    const Moment moments[] = {
        {0.14f, false, false, false, false, true}, {0.30f, true, false, false, false, true},
        {0.41f, true, true, true, false, true},    {0.55f, true, true, true, false, true},
        {0.62f, true, true, true, true, false},
    };
    const float redStart = Angle(red, redCut), yellowStart = Angle(yellow, yellowCut);
    float t = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        Seconds(m.at - t, 0.01f);
        t = m.at;
        EXPECT_EQ(Angle(yellow, yellowCut) < yellowStart - 1, m.yellowMoved);
        EXPECT_EQ(Angle(yellow, yellowCut) < 0.5f, m.yellowDone);
        EXPECT_EQ(Angle(red, redCut) < redStart - 1, m.redMoved);
        EXPECT_EQ(Angle(red, redCut) < 0.5f, m.redDone);
        EXPECT_EQ(holder->IsFirstAnimationPlaying(), m.playing);
    }
    EXPECT_TRUE(Node("Knife").activeSelf());
}

struct Ramp {
    const char* prefab;
    const char* effect;
    float seconds;  // the ramp's length
};

TEST_F(ModelScene, FireSmokeAndFlameShowNothingUntilTheirRampPlays) {
    const Ramp ramps[] = {{"TweenChickenWood", "Fire", 1.0f}, {"TweenChickenWood", "Smoke", 1.0f},
                          {"TweenMatchBox", "Match/Flame", 0.5f}};
    for (const Ramp& r : ramps) {
        SCOPED_TRACE(std::string(r.prefab) + " " + r.effect);
        // The values the prefab gave the effect, before the model is built.
        holderObject = mt::GameObject::Create("Holder");
        holder = holderObject->AddComponent<ModelHolderManager>();
        std::string error;
        root = ModelPrefabs::Build(engine->scenes().GetActiveScene(), *holderObject, r.prefab, error);
        ASSERT_NE(root, nullptr) << error;
        auto* p = Node(r.effect).GetComponent<mt::ParticleSystem>();
        ASSERT_NE(p, nullptr);
        const float rate = p->rateOverTime, lifetime = p->startLifetime.max;
        ASSERT_GT(rate, 0);
        engine->Step(0);  // built
        EXPECT_EQ(p->rateOverTime, 0.0f);
        EXPECT_EQ(p->startLifetime.max, 0.0f);
        if (mt::Transform* match = root->transform().Find("Match")) match->gameObject().SetActive(true);  // so the flame could show
        Seconds(0.5f);
        EXPECT_EQ(p->particleCount(), 0);
        holder->PlayFirstAnimationForStart(0);
        Seconds(0.3f + r.seconds * 0.5f);
        EXPECT_GT(p->rateOverTime, 0.0f);
        EXPECT_LT(p->rateOverTime, rate);
        Seconds(r.seconds);
        EXPECT_FLOAT_EQ(p->rateOverTime, rate);
        EXPECT_FLOAT_EQ(p->startLifetime.max, lifetime);
        EXPECT_TRUE(p->isPlaying());
        EXPECT_GT(p->particleCount(), 0);
        mt::GameObject::DestroyImmediate(holderObject);
    }
}

// A replay plays as the first play did: the turn the last play started ends as it starts again,
// so the chicken turns once a second however often its first start plays.
TEST_F(ModelScene, EveryFirstStartOfTheChickenTurnsItOnceASecond) {
    ModelAnimationBase* model = Build("TweenChickenWood");
    ASSERT_NE(model, nullptr);
    mt::Transform& chicken = Node("Spit/Chicken").transform();
    auto turnIn = [&](float seconds) {
        const mt::Quaternion before = chicken.localRotation();
        Seconds(seconds, seconds);
        return glm::degrees(glm::angle(glm::normalize(glm::inverse(before) * chicken.localRotation())));
    };
    EXPECT_NEAR(model->SequenceStartFirst().Duration(), 2.0f, 1e-4f);
    holder->PlayFirstAnimationForStart(0);
    Seconds(1.05f);
    EXPECT_NEAR(turnIn(0.05f), 18.0f, 0.5f);  // 360 degrees a second
    Seconds(1.0f);
    EXPECT_FALSE(holder->IsFirstAnimationPlaying());
    EXPECT_NEAR(turnIn(0.05f), 18.0f, 0.5f);  // and it goes on
    for (int replay = 0; replay < 2; ++replay) {
        holder->PlayFirstAnimationForStart(0);
        Seconds(1.05f);
        EXPECT_NEAR(turnIn(0.05f), 18.0f, 0.5f);
    }
    Seconds(2.3f);
    EXPECT_NEAR(turnIn(0.05f), 18.0f, 0.5f);
    const mt::Vector3 axis = glm::axis(chicken.localRotation());
    EXPECT_NEAR(std::abs(axis.x), 1.0f, 1e-3f);
}

TEST_F(ModelScene, MatchIsThrownTheLastStartsTimeBaseInAndItsBoxColliderStaysOff) {
    ModelAnimationBase* model = Build("TweenMatchBox");
    ASSERT_NE(model, nullptr);
    mt::GameObject& match = Node("Match");
    auto* body = match.GetComponent<mt::Rigidbody>();
    auto* boxCollider = Node("Box").GetComponent<mt::Collider>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(boxCollider, nullptr);
    holder->PlayFirstAnimationForStart(0);
    Seconds(1.0f);
    EXPECT_TRUE(match.activeSelf());
    EXPECT_FALSE(body->useGravity);
    const float d2 = model->GetLastStartAnimationDuration();
    EXPECT_NEAR(model->SequenceStartLast().Duration(), d2 + 0.8f, 1e-4f);
    holder->PlayLastAnimationForStart(0);
    Seconds(d2 - 0.05f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(boxCollider->enabled());
    EXPECT_LT(glm::length(body->velocity), 1e-4f);
    Seconds(0.1f);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(boxCollider->enabled());
    EXPECT_GT(glm::length(body->velocity), 1.0f);
    EXPECT_GT(glm::length(body->angularVelocity), 1.0f);
    // Left to physics: it flies, falls, and is hidden once well below where it was thrown.
    const float thrownY = match.transform().position().y;
    Seconds(0.3f);
    EXPECT_GT(match.transform().position().y, thrownY);
    Seconds(3.0f);
    EXPECT_FALSE(match.activeSelf());
    EXPECT_FALSE(boxCollider->enabled());
    EXPECT_FALSE(holder->IsLastAnimationPlaying());
}

// The board's own colliders stand under every model: a match that lands on one must not lie
// there burning.
TEST_F(ModelScene, AMatchThatLandsOnTheBoardIsHiddenOnceItLiesStill) {
    ModelAnimationBase* model = Build("TweenMatchBox");
    ASSERT_NE(model, nullptr);
    mt::GameObject* board = mt::GameObject::Create("Board");
    auto* slab = board->AddComponent<mt::BoxCollider>();
    slab->size = {40, 1, 40};
    slab->center = {0, -0.5f, 0};
    mt::GameObject& match = Node("Match");
    auto* flame = Node("Match/Flame").GetComponent<mt::ParticleSystem>();
    holder->PlayFirstAnimationForStart(0);
    Seconds(1.0f);
    holder->PlayLastAnimationForStart(0);
    Seconds(model->GetLastStartAnimationDuration() + 0.05f);
    ASSERT_TRUE(match.GetComponent<mt::Rigidbody>()->useGravity);
    // It lands on the slab (it never gets 6 units below its throw) and is gone soon after.
    float lowest = match.transform().position().y, hiddenAt = -1;
    for (float t = 0; t < 6.0f && hiddenAt < 0; t += 1.0f / 60.0f) {
        Seconds(1.0f / 60.0f);
        if (match.activeSelf()) lowest = std::min(lowest, match.transform().position().y);
        else hiddenAt = t;
    }
    EXPECT_GT(lowest, -0.5f);
    EXPECT_GT(hiddenAt, 0.5f);
    EXPECT_LT(hiddenAt, 4.05f);
    EXPECT_FALSE(flame->gameObject().activeInHierarchy());
    // The next first start shows and lights it again.
    holder->PlayFirstAnimationForStart(0);
    Seconds(1.0f);
    EXPECT_TRUE(match.activeSelf());
    EXPECT_GT(flame->particleCount(), 0);
}

}  // namespace
}  // namespace model_test
