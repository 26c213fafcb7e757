// The model base's rules as they show on a real model built from its prefab: the bee.
#include <gtest/gtest.h>

#include <memory>

#include "board/GameManager.h"
#include "content/ModelPrefabs.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Haptics.h"
#include "platform/tween/Tween.h"

namespace {

// Sends presses, over-reports, rewinds and last starts to a bee through its holder and checks
// which are acted on and which are ignored. SetUp builds the bee, listens for haptic pulses, runs
// a frame and only then notes the starting yaw. A test can then tell an accepted touch by the
// count of medium pulses and a moving bee by how far it has turned from that yaw. Several checks
// follow a call with no frame between, so they see what the call did by itself.
constexpr float kFrame = 1.0f / 60.0f;

class BeeModel : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<mt::Engine>();
        mt::GameObject::Create("GameManager")->AddComponent<GameManager>();
        mt::GameObject* holderObject = mt::GameObject::Create("Holder");
        holder = holderObject->AddComponent<ModelHolderManager>();
        std::string error;
        bee = ModelPrefabs::Build(engine->scenes().GetActiveScene(), *holderObject, "TweenBee", error);
        ASSERT_NE(bee, nullptr) << error;
        model = bee->GetComponent<ModelAnimationBase>();
        // The comparison adds 1 for a medium pulse and 0 for other strengths. The lambda holds
        // this fixture, so the handle is kept for removal.
        pulses = mt::Haptics::played().Add([this](mt::HapticImpact i) { medium += i == mt::HapticImpact::Medium; });
        Frames(1);
        startYaw = Yaw();
    }
    // The pulse event is reached through a static call and not through the engine, so the listener
    // must come off here, or later pulses could call into a destroyed fixture.
    void TearDown() override {
        mt::Haptics::played().Remove(pulses);
        engine.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }
    float Yaw() const { return bee->transform().eulerAngles().y; }
    // Takes the shorter way round, so a yaw going from 359 to 1 degrees counts as 2 and not 358.
    float Turned() const { return std::abs(mt::DeltaAngle(startYaw, Yaw())); }

    std::unique_ptr<mt::Engine> engine;
    ModelHolderManager* holder = nullptr;
    mt::GameObject* bee = nullptr;
    ModelAnimationBase* model = nullptr;
    mt::EventHandle pulses = 0;
    int medium = 0;
    float startYaw = 0;
};

TEST_F(BeeModel, ASecondPressCompletesTheReactionAndRestartsItWithAPulse) {
    holder->PlayAnimationForMouseDownAndEnter(true);
    EXPECT_EQ(medium, 1);
    Frames(5);
    EXPECT_GT(Turned(), 5.0f);  // mid-swing
    holder->PlayAnimationForMouseDownAndEnter(true);
    EXPECT_EQ(medium, 2);
    // No frame has run since the second press, so the jump back to the start happened inside the
    // call.
    EXPECT_LT(Turned(), 0.01f);  // completed: a punch ends where it began, and it starts again
    EXPECT_TRUE(model->SequenceMouseDown().IsPlaying());
}

TEST_F(BeeModel, AnOverReportWhilePlayingDoesNothingAndReplaysOnceFinished) {
    holder->PlayAnimationForMouseDownAndEnter(true);
    Frames(20);
    const float yaw = Yaw();
    holder->PlayAnimationForMouseDownAndEnter(false);
    EXPECT_EQ(medium, 1);
    // Exact equality is right here: no frame has run, and an ignored report must not touch the
    // pose.
    EXPECT_EQ(Yaw(), yaw);
    // 65 frames in all, or 1.08 s.
    Frames(45);  // DM = 1 s has passed
    EXPECT_FALSE(model->SequenceMouseDown().IsPlaying());
    holder->PlayAnimationForMouseDownAndEnter(false);
    EXPECT_EQ(medium, 2);
}

TEST_F(BeeModel, AStandAloneTweenOnTheBeeBlocksAPress) {
    // This tween belongs to none of the model's own sequences. It still keeps the press from
    // starting the reaction or giving a pulse.
    mt::Tween::Move(bee->transform(), bee->transform().position() + mt::Vector3(0, 1, 0), 1.0f);
    holder->PlayAnimationForMouseDownAndEnter(true);
    EXPECT_EQ(medium, 0);
    EXPECT_FALSE(model->SequenceMouseDown().IsPlaying());
}

TEST_F(BeeModel, TheRewindActsOnlyWhileTheReactionPlays) {
    // With no reaction playing there is nothing to take back, so the call must leave the rewind
    // stopped.
    holder->PlayRewindAnimationForMouseDownAndEnter();
    EXPECT_FALSE(model->SequenceMouseDownRewind().IsPlaying());
    holder->PlayAnimationForMouseDownAndEnter(true);
    Frames(5);
    ASSERT_GT(Turned(), 5.0f);
    holder->PlayRewindAnimationForMouseDownAndEnter();
    EXPECT_FALSE(model->SequenceMouseDown().IsPlaying());
    Frames(15);  // DR = 0.2 s
    EXPECT_LT(Turned(), 0.05f);
}

TEST_F(BeeModel, ALastStartWithANewDelayRestartsFromThatDelay) {
    mt::GameObject* end = bee->transform().Find("End") ? &bee->transform().Find("End")->gameObject() : nullptr;
    ASSERT_NE(end, nullptr);
    holder->PlayLastAnimationForStart(1.0f);
    // Uses up 0.1 s of the first delay, so the second call interrupts a start that is still
    // waiting.
    Frames(6);
    holder->PlayLastAnimationForStart(0.3f);
    EXPECT_TRUE(holder->IsLastAnimationPlaying());
    // 51 frames are 0.85 s. Had the first delay stayed in force, the bee would arrive 90 frames
    // after the first call, and only 57 have run by now.
    Frames(18 + 30 + 3);  // 0.3 s delay, D2 = 0.5 s hop, a few frames more: well before 1 s + 0.5 s
    EXPECT_FALSE(bee->activeSelf());  // arrived and hidden
    EXPECT_FALSE(holder->IsLastAnimationPlaying());
    EXPECT_FLOAT_EQ(holder->GetLastStartAnimationDuration(), 0.5f);
}

TEST_F(BeeModel, WingsFlapFromBeforeTheirFirstFrameWhateverTheCellDoes) {
    // Built again so the first frame can be watched.
    mt::GameObject* holderObject = mt::GameObject::Create("Holder 2");
    holderObject->AddComponent<ModelHolderManager>();
    std::string error;
    mt::GameObject* other = ModelPrefabs::Build(engine->scenes().GetActiveScene(), *holderObject, "TweenBee", error);
    ASSERT_NE(other, nullptr);
    mt::Transform* wing = other->transform().Find("Wing L");
    ASSERT_NE(wing, nullptr);
    // Read before this copy has had a frame, so the change below is the work of its very first
    // one.
    const float before = wing->localEulerAngles().z;
    Frames(1);
    // The shortest difference is used because the Euler angle may wrap between 0 and 360 degrees.
    EXPECT_GT(std::abs(mt::DeltaAngle(before, wing->localEulerAngles().z)), 1.0f);
    // Touches and start scenes of the bee leave the flapping alone.
    holder->PlayAnimationForMouseDownAndEnter(true);
    Frames(3);
    const float a = other->transform().Find("Wing R")->localEulerAngles().z;
    Frames(2);
    EXPECT_NE(a, other->transform().Find("Wing R")->localEulerAngles().z);
}

}  // namespace
