// The model base's rules under a cell's holder: the touch reaction, its rewind and the start
// scenes. The rules every model keeps run as one table over a model made in code (the base's
// defaults) and a real one built from its prefab (the bee); what only one of them shows follows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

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

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kCodeModel = "code";

// The base's usual touch and rewind, and a first start of its own: a 0.5 s rise, then a second.
class TweenTestModel : public ModelAnimationBase {
protected:
    void InitializeSequenceStartFirst() override {
        _sequenceStartFirstAnimation.Append(mt::Tween::LocalMove(transform(), {0, 1, 0}, 0.5f)).AppendInterval(1.0f);
    }
};

class ModelOnAHolder : public ::testing::Test {
protected:
    void Build(const std::string& kind) {
        engine = std::make_unique<mt::Engine>();
        mt::GameObject::Create("GameManager")->AddComponent<GameManager>();
        mt::GameObject* holderObject = mt::GameObject::Create("Holder");
        holder = holderObject->AddComponent<ModelHolderManager>();
        if (kind == kCodeModel) {
            object = mt::GameObject::Create("Bee");
            object->transform().SetParent(&holderObject->transform(), false);
            object->AddComponent<TweenTestModel>();
        } else {
            std::string error;
            object = ModelPrefabs::Build(engine->scenes().GetActiveScene(), *holderObject, kind, error);
            ASSERT_NE(object, nullptr) << error;
        }
        model = object->GetComponent<ModelAnimationBase>();
        empty = mt::GameObject::Create("Empty Holder")->AddComponent<ModelHolderManager>();
        pulses = mt::Haptics::played().Add([this](mt::HapticImpact i) { medium += i == mt::HapticImpact::Medium; });
        Frames(1);
        startYaw = Yaw();
    }
    void TearDown() override {
        mt::Haptics::played().Remove(pulses);
        engine.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }
    float Yaw() const { return object->transform().eulerAngles().y; }
    float Turned() const { return std::abs(mt::DeltaAngle(startYaw, Yaw())); }

    std::unique_ptr<mt::Engine> engine;
    ModelHolderManager* holder = nullptr;
    ModelHolderManager* empty = nullptr;
    mt::GameObject* object = nullptr;
    ModelAnimationBase* model = nullptr;
    mt::EventHandle pulses = 0;
    int medium = 0;
    float startYaw = 0;
};

class ModelRules : public ModelOnAHolder, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { Build(GetParam()); }
};

TEST_P(ModelRules, APressRestartsTheReactionWithAPulseAndAHoverWaitsForItsEnd) {
    holder->PlayAnimationForMouseDownAndEnter(true);
    EXPECT_EQ(medium, 1);
    Frames(5);
    EXPECT_GT(Turned(), 5.0f);  // mid-swing
    const float yaw = Yaw();
    holder->PlayAnimationForMouseDownAndEnter(false);  // still playing: nothing
    EXPECT_EQ(medium, 1);
    EXPECT_EQ(Yaw(), yaw);
    holder->PlayAnimationForMouseDownAndEnter(true);  // completes, restarts, pulses again
    EXPECT_EQ(medium, 2);
    EXPECT_LT(Turned(), 0.01f);  // completed: a punch ends where it began, and it starts again
    EXPECT_TRUE(model->SequenceMouseDown().IsPlaying());
    Frames(65);  // DM = 1 s has passed
    EXPECT_FALSE(model->SequenceMouseDown().IsPlaying());
    holder->PlayAnimationForMouseDownAndEnter(false);  // finished: a hover replays it
    EXPECT_EQ(medium, 3);
}

TEST_P(ModelRules, AStandAloneTweenOnTheModelBlocksAPress) {
    mt::Tween::Move(object->transform(), object->transform().position() + mt::Vector3(0, 1, 0), 1.0f);
    holder->PlayAnimationForMouseDownAndEnter(true);
    EXPECT_EQ(medium, 0);
    EXPECT_FALSE(model->SequenceMouseDown().IsPlaying());
}

TEST_P(ModelRules, TheRewindActsOnlyWhileTheReactionPlays) {
    holder->PlayRewindAnimationForMouseDownAndEnter();
    EXPECT_FALSE(model->SequenceMouseDownRewind().IsPlaying());
    holder->PlayAnimationForMouseDownAndEnter(true);
    Frames(5);
    ASSERT_GT(Turned(), 5.0f);
    holder->PlayRewindAnimationForMouseDownAndEnter();
    EXPECT_FALSE(model->SequenceMouseDown().IsPlaying());
    EXPECT_TRUE(model->SequenceMouseDownRewind().IsPlaying());
    Frames(15);  // DR = 0.2 s
    EXPECT_LT(Turned(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Models, ModelRules, ::testing::Values(kCodeModel, "TweenBee"),
                         [](const auto& info) { return std::string(info.param) == kCodeModel ? std::string("MadeInCode") : std::string(info.param); });

class CodeModel : public ModelOnAHolder {
protected:
    void SetUp() override { Build(kCodeModel); }
};

TEST_F(CodeModel, ModelFindsItsHolder) {
    EXPECT_EQ(model->Holder(), holder);
    EXPECT_TRUE(holder->HasModel());
    ASSERT_EQ(holder->TransformsOfObjectInCurrentPlaceHolder().size(), 1u);
    EXPECT_EQ(holder->TransformsOfObjectInCurrentPlaceHolder()[0], object);
}

TEST_F(CodeModel, AFirstStartWithANewDelayRestartsFromThatDelay) {
    holder->PlayFirstAnimationForStart(1.0f);
    Frames(6);
    holder->PlayFirstAnimationForStart(0.3f);
    EXPECT_TRUE(holder->IsFirstAnimationPlaying());
    Frames(30);
    EXPECT_GT(object->transform().localPosition().y, 0);  // a 0.3 s delay has passed, not 1 s
    EXPECT_FALSE(holder->IsLastAnimationPlaying());
    EXPECT_FLOAT_EQ(holder->GetFirstStartAnimationDuration(), 0.5f);  // the time base, not the length
}

TEST_F(CodeModel, HolderWithoutAModelDoesNothing) {
    empty->PlayAnimationForMouseDownAndEnter(true);
    empty->PlayFirstAnimationForStart(0);
    EXPECT_EQ(medium, 0);
    EXPECT_EQ(empty->GetFirstStartAnimationDuration(), 0);
    EXPECT_EQ(empty->GetLastStartAnimationDuration(), 0);
    EXPECT_FALSE(empty->IsFirstAnimationPlaying());
    // A destroyed model counts as none.
    mt::GameObject::DestroyImmediate(object);
    EXPECT_FALSE(holder->HasModel());
    holder->PlayAnimationForMouseDownAndEnter(true);
    EXPECT_EQ(medium, 0);
}

class BeeModel : public ModelOnAHolder {
protected:
    void SetUp() override { Build("TweenBee"); }
};

TEST_F(BeeModel, ALastStartWithANewDelayRestartsFromThatDelay) {
    mt::GameObject* end = object->transform().Find("End") ? &object->transform().Find("End")->gameObject() : nullptr;
    ASSERT_NE(end, nullptr);
    holder->PlayLastAnimationForStart(1.0f);
    Frames(6);
    holder->PlayLastAnimationForStart(0.3f);
    EXPECT_TRUE(holder->IsLastAnimationPlaying());
    Frames(18 + 30 + 3);  // 0.3 s delay, D2 = 0.5 s hop, a few frames more: well before 1 s + 0.5 s
    EXPECT_FALSE(object->activeSelf());  // arrived and hidden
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
