// The garage models: the pumped tyre's weight and height at each stroke, the rim that rides in
// the tyre once fitted, the car's tilt that nothing turns back.
#include <cmath>

#include "ModelSceneFixture.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace model_test {
namespace {

float Tilt(const mt::GameObject& o) { return mt::DeltaAngle(0.0f, o.transform().localEulerAngles().z); }

TEST_F(ModelScene, PumperInflatesInFourEqualStrokesAfterItsDelayWithTheHandleAlongside) {
    ModelAnimationBase* model = Build("TweenPumper");
    ASSERT_NE(model, nullptr);
    auto* skin = Node("Tyre/Rubber").GetComponent<mt::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    mt::GameObject& tyre = Node("Tyre");
    mt::GameObject& handle = Node("Handle");
    const float handleY = handle.transform().localPosition().y;
    EXPECT_FALSE(tyre.activeSelf());
    EXPECT_EQ(skin->GetBlendShapeWeight(0), 0.0f);

    holder->PlayFirstAnimationForStart(0);
    engine->Step(0.25f);
    EXPECT_TRUE(tyre.activeSelf());
    EXPECT_NEAR(skin->GetBlendShapeWeight(0), 0.0f, 1e-3f);  // still in its start delay
    EXPECT_NEAR(handle.transform().localPosition().y, handleY, 1e-4f);  // the strokes wait with it
    engine->Step(0.25f);
    // Each loop end: 25 more. Half-way through a stroke pair the handle is up.
    const float ends[] = {25, 50, 75, 100};
    for (float expected : ends) {
        engine->Step(0.125f);
        EXPECT_GT(handle.transform().localPosition().y, handleY + 0.3f);
        engine->Step(0.125f);
        EXPECT_NEAR(skin->GetBlendShapeWeight(0), expected, 1e-2f);
        EXPECT_NEAR(handle.transform().localPosition().y, handleY, 1e-3f);
    }
    EXPECT_FALSE(holder->IsFirstAnimationPlaying());
    // A replay starts again from the weight the first play began at.
    holder->PlayFirstAnimationForStart(0);
    engine->Step(0.75f);
    EXPECT_NEAR(skin->GetBlendShapeWeight(0), 25.0f, 1e-2f);
}

TEST_F(ModelScene, TierGrowsToTwiceItsHeightWithoutStretchingItsPump) {
    ModelAnimationBase* model = Build("TweenTier");
    ASSERT_NE(model, nullptr);
    mt::GameObject& pump = Node("Hand Pump");
    const mt::Vector3 pumpScale = pump.transform().lossyScale();
    holder->PlayFirstAnimationForStart(0);
    engine->Step(0.5f);
    EXPECT_TRUE(pump.activeSelf());
    for (float expected : {1.25f, 1.5f, 1.75f, 2.0f}) {
        engine->Step(0.25f);
        EXPECT_NEAR(root->transform().localScale().y, expected, 1e-4f);
    }
    EXPECT_NEAR(root->transform().localScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(pump.transform().lossyScale().y, pumpScale.y, 1e-4f);
    holder->PlayLastAnimationForStart(0);
    Seconds(0.55f);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(ModelScene, RimRidesInTheTyreFromTheFirstStartSoTheLastStartCarriesIt) {
    ModelAnimationBase* model = Build("TweenRim");
    ASSERT_NE(model, nullptr);
    mt::GameObject& tyre = Node("Tyre");
    mt::GameObject& rim = Node("Rim");
    holder->PlayFirstAnimationForStart(0);
    Seconds(0.01f);
    EXPECT_TRUE(tyre.activeSelf());
    EXPECT_EQ(rim.transform().parent(), &root->transform());
    // Its steps add up to 2.25 s: four quarter seconds, two levering strokes of 0.5 s and a
    // quarter second between them.
    Seconds(2.2f);
    EXPECT_TRUE(holder->IsFirstAnimationPlaying());
    EXPECT_EQ(rim.transform().parent(), &root->transform());
    Seconds(0.1f);
    EXPECT_FALSE(holder->IsFirstAnimationPlaying());
    ASSERT_EQ(rim.transform().parent(), &tyre.transform());
    // Fitted: the rim sits where the tyre went, and keeps its place in the tyre.
    const mt::Vector3 offset = rim.transform().position() - tyre.transform().position();
    EXPECT_LT(glm::length(offset), 0.05f);
    holder->PlayLastAnimationForStart(0);
    Seconds(0.25f);
    EXPECT_GT(glm::length(tyre.transform().position() - Node("Tyre On").transform().position()), 0.2f);
    EXPECT_LT(glm::length(rim.transform().position() - tyre.transform().position() - offset), 0.05f);
    Seconds(0.3f);
    EXPECT_FALSE(tyre.activeSelf());
    EXPECT_FALSE(rim.activeInHierarchy());
    EXPECT_TRUE(root->activeSelf());  // the stand stays
}

TEST_F(ModelScene, CarKeepsItsTiltThroughTouchesAndItsEmptyLastStart) {
    ModelAnimationBase* model = Build("TweenCar");
    ASSERT_NE(model, nullptr);
    mt::GameObject& wheel = Node("Wheel");
    // Read when built: the wheel goes where its place was before the car tilted.
    const mt::Vector3 wheelOn = Node("Wheel On").transform().position();
    holder->PlayFirstAnimationForStart(0);
    Seconds(0.3f);
    EXPECT_TRUE(wheel.activeSelf());
    EXPECT_NEAR(Tilt(*root), -12.0f, 0.05f);
    Seconds(0.2f);  // the wheel is on, the drive not begun
    EXPECT_LT(glm::length(wheel.transform().position() - wheelOn), 1e-3f);
    EXPECT_TRUE(Node("Exhaust").GetComponent<mt::ParticleSystem>()->isPlaying());
    Seconds(1.5f);
    EXPECT_FALSE(holder->IsFirstAnimationPlaying());
    EXPECT_NEAR(Tilt(*root), -12.0f, 0.05f);
    holder->PlayAnimationForMouseDownAndEnter(true);
    Seconds(1.1f);  // the whole touch reaction: a punch ends where it began
    EXPECT_NEAR(Tilt(*root), -12.0f, 0.05f);
    holder->PlayLastAnimationForStart(0);  // empty: changes nothing
    Seconds(0.6f);
    EXPECT_NEAR(Tilt(*root), -12.0f, 0.05f);
    // A replay starts from the rotation the first play began at: tilted once more, not twice.
    holder->PlayFirstAnimationForStart(0);
    Seconds(0.3f);
    EXPECT_NEAR(Tilt(*root), -12.0f, 0.05f);
}

}  // namespace
}  // namespace model_test
