// The model under a cell's holder: its touch reaction, rewind and start sequences.
#include <gtest/gtest.h>

#include <memory>

#include "board/GameManager.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Haptics.h"
#include "platform/tween/Tween.h"

namespace {

// Sixty steps make one second, so Frames(30) is half a second.
constexpr float kFrame = 1.0f / 60.0f;

// The usual touch reaction: a punch of the model's rotation; the rewind turns it back.
class TweenTestModel : public ModelAnimationBase {
public:
    // The rotation is saved before the sequences are built, because the rewind takes it as its
    // target; built earlier, it would aim at the zero the field starts with.
    void Start() override {
        _orginalRotation = transform().eulerAngles();
        InitializeSequenceMouseDown();
        InitializeSequenceMouseDownRewind();
        InitializeSequenceStartFirst();
        InitializeSequenceStartLast();
    }

protected:
    // A punch swings out and comes back to where it began, so a finished touch needs no rewind.
    void InitializeSequenceMouseDown() override {
        _sequenceMouseDownBase.Append(mt::Tween::PunchRotation(transform(), {0, 60, 0}, _durationMouseDownBase, 4, 1));
    }
    void InitializeSequenceMouseDownRewind() override {
        _sequenceMouseDownRewindBase.Append(mt::Tween::Rotate(transform(), _orginalRotation, _durationRewindBase));
    }
    // The whole sequence lasts 0.5 + 1.0 = 1.5 s, which lets a test tell its length from the 0.5 s
    // the holder reports.
    void InitializeSequenceStartFirst() override {
        _sequenceStartFirstAnimation.Append(mt::Tween::LocalMove(transform(), {0, 1, 0}, 0.5f)).AppendInterval(1.0f);
    }
    void InitializeSequenceStartLast() override {}

private:
    mt::Vector3 _orginalRotation{0, 0, 0};
};

// Sets up one holder with a model and one without, and counts medium haptic pulses as the sign
// that a touch reaction really started. The raw pointers belong to the engine's objects and are
// dead once it is reset.
class ModelAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<mt::Engine>();
        mt::GameObject::Create("GameManager")->AddComponent<GameManager>();
        mt::GameObject* holderObject = mt::GameObject::Create("Holder");
        holder = holderObject->AddComponent<ModelHolderManager>();
        mt::GameObject* modelObject = mt::GameObject::Create("Bee");
        // The parent is set before the model component is added, so the component is under its
        // holder from the start.
        modelObject->transform().SetParent(&holderObject->transform(), false);
        model = modelObject->AddComponent<TweenTestModel>();
        empty = mt::GameObject::Create("Empty Holder")->AddComponent<ModelHolderManager>();
        // The comparison adds 1 for a medium impact and 0 for the others.
        pulses = mt::Haptics::played().Add([this](mt::HapticImpact i) { medium += i == mt::HapticImpact::Medium; });
        Frames(1);
    }
    void TearDown() override {
        // The handler captures this fixture, so it must come off before the fixture goes.
        mt::Haptics::played().Remove(pulses);
        engine.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }
    float Yaw() const { return model->transform().localEulerAngles().y; }

    std::unique_ptr<mt::Engine> engine;
    ModelHolderManager* holder = nullptr;
    ModelHolderManager* empty = nullptr;
    TweenTestModel* model = nullptr;
    mt::EventHandle pulses = 0;
    int medium = 0;
};

TEST_F(ModelAnimation, ModelFindsItsHolder) {
    EXPECT_EQ(model->Holder(), holder);
    EXPECT_TRUE(holder->HasModel());
    ASSERT_EQ(holder->TransformsOfObjectInCurrentPlaceHolder().size(), 1u);
    EXPECT_EQ(holder->TransformsOfObjectInCurrentPlaceHolder()[0], &model->gameObject());
}

// After 10 frames, about 0.17 s, the punch is still running; the 65 frames after the restart,
// about 1.08 s, outlast it.
TEST_F(ModelAnimation, TouchReplaysAndHoverWaitsForTheEnd) {
    holder->PlayAnimationForMouseDownAndEnter(true);
    EXPECT_EQ(medium, 1);
    Frames(10);
    EXPECT_NE(Yaw(), 0);
    holder->PlayAnimationForMouseDownAndEnter(false);  // still playing: nothing
    EXPECT_EQ(medium, 1);
    holder->PlayAnimationForMouseDownAndEnter(true);  // completes, restarts, pulses again
    EXPECT_EQ(medium, 2);
    Frames(65);
    holder->PlayAnimationForMouseDownAndEnter(false);  // finished: a hover replays it
    EXPECT_EQ(medium, 3);
}

// The model's own touch sequence does not block a new touch, as the test above shows, but a tween
// outside the sequences does.
TEST_F(ModelAnimation, StandAloneTweenOnTheModelBlocksTheTouch) {
    mt::Tween::Move(model->transform(), {0, 3, 0}, 1.0f);
    holder->PlayAnimationForMouseDownAndEnter(true);
    EXPECT_EQ(medium, 0);
}

TEST_F(ModelAnimation, RewindOnlyWhileTheTouchPlays) {
    holder->PlayRewindAnimationForMouseDownAndEnter();
    Frames(30);
    EXPECT_EQ(Yaw(), 0);
    holder->PlayAnimationForMouseDownAndEnter(true);
    Frames(10);
    holder->PlayRewindAnimationForMouseDownAndEnter();
    Frames(20);
    // DeltaAngle takes the short way round, so a yaw of 359.995 counts as 0.005 off rather than
    // nearly a full turn.
    EXPECT_NEAR(mt::DeltaAngle(0, Yaw()), 0, 0.01f);
}

// The second call comes after 0.1 s, and 0.5 s more pass: with the 0.3 s delay the move is 0.2 s
// under way, whereas with the old 1 s delay it would not have begun. The sequence counts as
// playing during its delay too.
TEST_F(ModelAnimation, StartSequencesReplayWithANewDelay) {
    holder->PlayFirstAnimationForStart(1.0f);
    Frames(6);
    holder->PlayFirstAnimationForStart(0.3f);
    EXPECT_TRUE(holder->IsFirstAnimationPlaying());
    Frames(30);
    EXPECT_GT(model->transform().localPosition().y, 0);  // a 0.3 s delay has passed, not 1 s
    EXPECT_FALSE(holder->IsLastAnimationPlaying());
    EXPECT_FLOAT_EQ(holder->GetFirstStartAnimationDuration(), 0.5f);  // the time base, not the length
}

TEST_F(ModelAnimation, HolderWithoutAModelDoesNothing) {
    empty->PlayAnimationForMouseDownAndEnter(true);
    empty->PlayFirstAnimationForStart(0);
    EXPECT_EQ(medium, 0);
    EXPECT_EQ(empty->GetFirstStartAnimationDuration(), 0);
    EXPECT_EQ(empty->GetLastStartAnimationDuration(), 0);
    EXPECT_FALSE(empty->IsFirstAnimationPlaying());
    // A destroyed model counts as none.
    mt::GameObject::DestroyImmediate(&model->gameObject());
    // From here on the fixture's model pointer is dangling, so only the holder may be asked.
    EXPECT_FALSE(holder->HasModel());
    holder->PlayAnimationForMouseDownAndEnter(true);
    EXPECT_EQ(medium, 0);
}

}  // namespace
