// The honey and garden models from their shipped prefabs: the timings that outlast their
// sequences, the state that must come back, the bucket's pivots.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "board/GameManager.h"
#include "content/ModelPrefabs.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "models/catalogue/TweenBucket.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

// Builds one model prefab at a time in a live engine, starts a touch or start scene through its
// holder, then steps whole frames of 1/60 s and checks poses, particles and active flags at chosen
// moments. Build must run first in a test, because it sets the holder and model pointers that the
// later calls use and runs the frame after which the model's sequences are filled. The checks sit
// a few frames before or after a due time, so changing a duration in a prefab means moving the
// waits here as well.
constexpr float kFrame = 1.0f / 60.0f;

class HoneyGarden : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<mt::Engine>();
        mt::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    // gtest makes a new fixture object for every test, so the raw pointers below start at null
    // again after the engine has gone.
    void TearDown() override { engine.reset(); }
    // Builds the prefab under a fresh holder and runs its first frame.
    mt::GameObject* Build(const char* name) {
        // A second Build in one test leaves the earlier holder in the scene and points holder and
        // model at the new one, so finish with the first model before building the next.
        holderObject = mt::GameObject::Create(std::string("Holder ") + name);
        holder = holderObject->AddComponent<ModelHolderManager>();
        std::string error;
        mt::GameObject* root = ModelPrefabs::Build(engine->scenes().GetActiveScene(), *holderObject, name, error);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A failed build is reported with its message and leaves model null.
        EXPECT_NE(root, nullptr) << error;
        model = root ? root->GetComponent<ModelAnimationBase>() : nullptr;
        Frames(1);
        return root;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }
    // Rounds to the nearest frame: 0.25 s is 15 frames. A plain cast could lose a frame whenever
    // the division lands just under a whole number.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
    // The path is relative to the root, with slashes between names, and must exist because the
    // result of Find is dereferenced unchecked.
    static mt::GameObject& Node(mt::GameObject* root, const char* path) { return root->transform().Find(path)->gameObject(); }

    std::unique_ptr<mt::Engine> engine;
    mt::GameObject* holderObject = nullptr;
    ModelHolderManager* holder = nullptr;
    ModelAnimationBase* model = nullptr;
};

// Compares by straight-line distance, so eps bounds the three axes together. It serves for scales
// as well as positions.
void ExpectNear(const mt::Vector3& a, const mt::Vector3& b, float eps, const char* what) {
    EXPECT_LT(glm::distance(a, b), eps) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") against (" << b.x << ", "
                                        << b.y << ", " << b.z << ")";
}

TEST_F(HoneyGarden, ABucketTouchEndsWithNoNetTurnAndTheWaterWhereItWas) {
    mt::GameObject* bucket = Build("TweenBucket");
    auto* b = static_cast<TweenBucket*>(model);
    mt::Transform& water = Node(bucket, "Water").transform();
    const mt::Vector3 position = bucket->transform().position();
    const mt::Quaternion rotation = bucket->transform().rotation();
    const mt::Vector3 waterPosition = water.localPosition(), waterScale = water.localScale();
    const mt::Quaternion waterRotation = water.localRotation();
    // One pass lasts 1.1 s against a reaction of 1 s, so the second touch starts from a finished
    // one and would show any offset the first had left behind.
    for (int touch = 0; touch < 2; ++touch) {  // a replay too
        holder->PlayAnimationForMouseDownAndEnter(true);
        Seconds(0.3f);
        // Without this check a touch that never ran would pass the return-to-rest checks below.
        EXPECT_GT(std::abs(b->AnglePreviousUpdate()), 5.0f);  // rocking
        Seconds(0.8f);  // DM = 1 s in all
        EXPECT_NEAR(b->AnglePreviousUpdate(), 0.0f, 1e-4f);
        ExpectNear(bucket->transform().position(), position, 1e-4f, "bucket position");
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(bucket->transform().rotation(), rotation)), 1.0f, 1e-6f);
        ExpectNear(water.localPosition(), waterPosition, 1e-4f, "water position");
        ExpectNear(water.localScale(), waterScale, 1e-4f, "water scale");
        EXPECT_NEAR(std::abs(glm::dot(water.localRotation(), waterRotation)), 1.0f, 1e-6f);
    }
}

// The cases share one bucket and run in order. With DM at 1 s the switch comes at 0.4 s, so 0.15 s
// is before it and 0.5 s after. The closing 0.1 s case shows that the first rim is chosen again
// after a rewind about the second.
TEST_F(HoneyGarden, TheBucketRewindsAboutThePivotCurrentWhenPausedAndNeverJumps) {
    mt::GameObject* bucket = Build("TweenBucket");
    auto* b = static_cast<TweenBucket*>(model);
    const mt::Vector3 rest = bucket->transform().position();
    struct Case {
        float pauseAt;          // seconds into the touch
        const char* stillPivot; // the rim the bucket stands on then
    };
    // Before and after the reaction switches to the second rim (at 2 x DM / 5).
    for (const Case c : {Case{0.15f, "Pivot L"}, Case{0.5f, "Pivot R"}, Case{0.1f, "Pivot L"}}) {
        SCOPED_TRACE(c.pauseAt);
        holder->PlayAnimationForMouseDownAndEnter(true);
        Seconds(c.pauseAt);
        const float paused = b->AnglePreviousUpdate();
        ASSERT_GT(std::abs(paused), 1.0f);
        // Read at the moment of the pause, since the pivots move with the bucket. The rim it turns
        // about is the point that must then hold its world position.
        const mt::Vector3 pivot = Node(bucket, c.stillPivot).transform().position();
        holder->PlayRewindAnimationForMouseDownAndEnter();
        float last = paused;
        // 20 frames are 0.33 s, while the rewind needs 12, so the last passes also see the bucket
        // at rest.
        for (int f = 0; f < 20; ++f) {  // DR = 0.2 s, and a few frames more
            Frames(1);
            ExpectNear(Node(bucket, c.stillPivot).transform().position(), pivot, 1e-4f, "the rim it turns about");
            // Bounces may overshoot, but no frame turns it more than the whole way back.
            EXPECT_LE(std::abs(b->AnglePreviousUpdate() - last), std::abs(paused) + 1e-3f);
            last = b->AnglePreviousUpdate();
        }
        EXPECT_NEAR(b->AnglePreviousUpdate(), 0.0f, 1e-4f);
        ExpectNear(bucket->transform().position(), rest, 1e-4f, "back at rest");
    }
}

// Counted from the start, the checks fall at 16, 40, 49 and 109 frames: 0.27 s, 0.67 s, 0.82 s and
// 1.82 s. A pour that begins near 0.25 s and lasts half a second ends between the second and
// third, and the 1.7 s scene ends before the fourth.
TEST_F(HoneyGarden, HoneyStopsPouringHalfASecondAfterItStartsWhileTheSceneRunsOn) {
    mt::GameObject* jar = Build("TweenHoney");
    auto* pour = Node(jar, "Hive/Pour").GetComponent<mt::ParticleSystem>();
    ASSERT_NE(pour, nullptr);
    EXPECT_FALSE(Node(jar, "Hive").activeSelf());
    holder->PlayFirstAnimationForStart(0);
    Frames(1);
    EXPECT_TRUE(Node(jar, "Hive").activeSelf());
    Seconds(0.25f);  // the lid has opened: the pour begins
    EXPECT_TRUE(pour->isEmitting());
    Seconds(0.4f);
    EXPECT_TRUE(pour->isEmitting());
    Seconds(0.15f);
    EXPECT_FALSE(pour->isEmitting());
    EXPECT_TRUE(holder->IsFirstAnimationPlaying());  // 1.7 s in all
    Seconds(1.0f);
    EXPECT_FALSE(holder->IsFirstAnimationPlaying());
    EXPECT_NEAR(Node(jar, "Honey").transform().localScale().y, 1.0f, 1e-4f);
}

TEST_F(HoneyGarden, TheWateringCanKeepsPouringPastTheEndOfItsScene) {
    Build("TweenWateringPot");
    mt::ParticleSystem* water = holder->_particle.Get();
    ASSERT_NE(water, nullptr);
    EXPECT_NEAR(model->SequenceStartLast().Duration(), 0.5f, 1e-4f);  // 6a = D2
    holder->PlayLastAnimationForStart(0);
    Seconds(0.1f);  // a = D2 / 6: the pour has begun
    EXPECT_TRUE(water->isEmitting());
    // 0.7 s after the start, so the 0.5 s scene is over while the water still runs.
    Seconds(0.6f);
    EXPECT_FALSE(holder->IsLastAnimationPlaying());
    EXPECT_TRUE(water->isEmitting());
    Seconds(0.45f);  // about 1.07 s after the pour began
    EXPECT_TRUE(water->isEmitting());
    Seconds(0.2f);  // 1.27 s
    EXPECT_FALSE(water->isEmitting());
}

TEST_F(HoneyGarden, ThePlantStraightensItsBranchAndTheFlowerBeeComesAndGoes) {
    mt::GameObject* plant = Build("TweenPotPlant");
    auto* branch = Node(plant, "Branch").GetComponent<mt::SkinnedMeshRenderer>();
    // The weight runs from 100 for the bent branch down to 0 for the straight one.
    EXPECT_EQ(branch->GetBlendShapeWeight(0), 100.0f);
    holder->PlayFirstAnimationForStart(0);
    Seconds(0.6f);
    EXPECT_EQ(branch->GetBlendShapeWeight(0), 0.0f);

    mt::GameObject* flower = Build("TweenFlowerBee");
    mt::GameObject& bee = Node(flower, "Bee");
    EXPECT_FALSE(bee.activeSelf());
    holder->PlayFirstAnimationForStart(0);
    // The steps add up to 1.5 s, which leaves 0.1 s before the check.
    Seconds(1.6f);  // 0.25 + 0.5 + 0.25 + 0.5
    EXPECT_TRUE(bee.activeSelf());
    ExpectNear(bee.transform().position(), Node(flower, "Petal B").transform().position(), 1e-3f, "on the second petal");
    // Played on the same bee, which now sits on the second petal. Its steps add up to 1.6 s, and
    // the wait is 1.7 s.
    holder->PlayLastAnimationForStart(0);
    Seconds(1.7f);  // 0.1 + 3 x D2
    EXPECT_FALSE(bee.activeSelf());
}

}  // namespace
