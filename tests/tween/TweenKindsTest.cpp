#include <algorithm>
#include <cmath>

#include "TweenTestSupport.h"

using namespace mt;
using mt::test::ExpectNear;

namespace {

class TweenKinds : public test::TweenTest {
protected:
    // Steps frame by frame for `seconds`, calling probe after each frame.
    template <class F>
    void Watch(float seconds, F probe) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.Step(test::kFrame);
            probe();
        }
    }
};

TEST_F(TweenKinds, PunchesSwingOutToTheirStrengthAndEndExactlyWhereTheyBegan) {
    Transform& t = MakeObject();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 30, 0});
    t.SetLocalScale({2, 2, 2});
    Tween::PunchPosition(t, {0, 0.5f, 0}, 1.0f, 10, 1.0f);
    Tween::PunchRotation(t, {0, 0, 20}, 2.0f, 10, 1.0f);
    Tween::PunchScale(t, {0.25f, 0.25f, 0.25f}, 2.0f, 5, 1.0f);
    float highest = 0.0f, lowest = 0.0f, widest = 0.0f;
    Watch(2.1f, [&] {
        highest = std::max(highest, t.localPosition().y - 2.0f);
        lowest = std::min(lowest, t.localPosition().y - 2.0f);
        widest = std::max(widest, t.localScale().x - 2.0f);
    });
    EXPECT_NEAR(highest, 0.5f, 0.02f);
    EXPECT_LT(lowest, -0.3f);  // elasticity 1 swings past the start
    EXPECT_NEAR(widest, 0.25f, 0.02f);
    EXPECT_EQ(t.localPosition(), Vector3(1, 2, 3));
    ExpectNear(t.localEulerAngles(), {0, 30, 0});
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenKinds, ZeroElasticityNeverSwingsPastTheStart) {
    Transform& t = MakeObject();
    Tween::PunchPosition(t, {0, 1, 0}, 1.0f, 10, 0.0f);
    float lowest = 0.0f;
    Watch(1.0f, [&] { lowest = std::min(lowest, t.localPosition().y); });
    EXPECT_GE(lowest, -1e-4f);
}

TEST_F(TweenKinds, ShakesStayWithinTheirStrengthOnTheirAxesAndEndWhereTheyBegan) {
    Transform& t = MakeObject();
    t.SetLocalPosition({5, 0, 5});
    Tween::ShakePosition(t, 1.0f, {0.25f, 0, 0.25f}, 10, 90.0f);
    Transform& blender = MakeObject();
    Tween::ShakeRotation(blender, 1.0f, {10, 0, 0}, 10, 0.0f);
    Transform& ball = MakeObject();
    Tween::ShakeScale(ball, 0.5f, 0.3f, 10, 90.0f);
    float reach = 0.0f, offAxis = 0.0f, tilt = 0.0f;
    Watch(1.1f, [&] {
        const Vector3 d = t.localPosition() - Vector3(5, 0, 5);
        reach = std::max({reach, std::abs(d.x), std::abs(d.z)});
        offAxis = std::max(offAxis, std::abs(d.y));
        tilt = std::max(tilt, std::abs(DeltaAngle(0.0f, blender.localEulerAngles().x)));
    });
    EXPECT_GT(reach, 0.05f);
    EXPECT_LE(reach, 0.25f + 1e-4f);
    EXPECT_EQ(offAxis, 0.0f);
    EXPECT_GT(tilt, 5.0f);
    EXPECT_LE(tilt, 10.0f + 1e-3f);
    EXPECT_EQ(t.localPosition(), Vector3(5, 0, 5));
    ExpectNear(blender.localEulerAngles(), {0, 0, 0});
    EXPECT_EQ(ball.localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenKinds, AJumpPeaksAtItsPowerAndLandsOnItsEnd) {
    Transform& t = MakeObject();
    t.SetPosition({0, 1, 0});
    Tween::Jump(t, {4, 1, 0}, 2.5f, 0, 1.0f);  // fewer than one jump counts as one
    float peak = 0.0f;
    float peakX = 0.0f;
    Watch(1.0f, [&] {
        if (t.position().y > peak) {
            peak = t.position().y;
            peakX = t.position().x;
        }
    });
    EXPECT_NEAR(peak, 1.0f + 2.5f, 0.01f);
    EXPECT_NEAR(peakX, 2.0f, 0.1f);  // halfway along, on a linear clock
    ExpectNear(t.position(), {4, 1, 0}, 1e-5f);

    // Two hops: the height comes back to the line halfway.
    Transform& hopper = MakeObject();
    Tween::LocalJump(hopper, {2, 0, 0}, 1.0f, 2, 1.0f);
    Run(0.5f);
    EXPECT_NEAR(hopper.localPosition().y, 0.0f, 1e-3f);
}

TEST_F(TweenKinds, FastTurnsTheShortWayAndFastBeyond360EveryDegree) {
    Transform& fast = MakeObject();
    Transform& beyond = MakeObject();
    fast.SetLocalEulerAngles({0, 0, 350});
    beyond.SetLocalEulerAngles({0, 0, 350});
    Tween::LocalRotate(fast, Vector3(0, 0, 10), 1.0f).SetEase(Ease::Linear);
    Tween::LocalRotate(beyond, Vector3(0, 0, 10), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(DeltaAngle(0.0f, fast.localEulerAngles().z), 0.0f, 0.01f);  // 350 -> 360, 20 degrees in all
    EXPECT_NEAR(beyond.localEulerAngles().z, 180.0f, 0.01f);                // 350 -> 10 backwards, 340 in all
    Run(0.5f);
    EXPECT_NEAR(fast.localEulerAngles().z, 10.0f, 1e-3f);
    EXPECT_NEAR(beyond.localEulerAngles().z, 10.0f, 1e-3f);

    // A full turn in fast-beyond-360 spins once and comes back to where it was.
    Transform& blade = MakeObject();
    Tween::LocalRotate(blade, Vector3(0, 0, -360), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_NEAR(blade.localEulerAngles().z, 270.0f, 0.01f);
}

TEST_F(TweenKinds, ConcurrentBlendableTweensAddUp) {
    Transform& t = MakeObject();
    t.SetPosition({1, 1, 1});
    Tween::BlendableMoveBy(t, {1, 0, 0}, 0.5f);
    Tween::BlendableMoveBy(t, {0, 2, 0}, 1.0f).SetEase(Ease::InQuad);
    Tween::BlendableLocalRotateBy(t, {0, 0, 45}, 0.5f);
    Tween::BlendableLocalRotateBy(t, {0, 0, 45}, 1.0f);
    Tween::BlendableScaleBy(t, {0, 0.3f, 0}, 0.5f).SetEase(Ease::OutElastic);
    Run(1.0f);
    ExpectNear(t.position(), {2, 3, 1});
    EXPECT_NEAR(t.localEulerAngles().z, 90.0f, 1e-2f);
    ExpectNear(t.localScale(), {1, 1.3f, 1});
}

TEST_F(TweenKinds, BlendableLoopsAddUpOrCancel) {
    // Incremental: a quarter per loop, after a delay (the tyre growing in four pumps).
    Transform& tyre = MakeObject();
    Tween::BlendableScaleBy(tyre, {0, 0.25f, 0}, 0.25f).SetDelay(0.5f).SetLoops(4, LoopType::Incremental);
    // Yoyo: there and back, net zero (the pump handle).
    Transform& handle = MakeObject();
    Tween::BlendableLocalMoveBy(handle, {0, 0.4f, 0}, 0.125f).SetLoops(8, LoopType::Yoyo);
    // Endless whole turns, one after the other play: they stack up.
    Transform& chicken = MakeObject();
    Tween::BlendableLocalRotateBy(chicken, {360, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    Tween::BlendableLocalRotateBy(chicken, {360, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    Run(1.0f);
    EXPECT_NEAR(handle.localPosition().y, 0.0f, 1e-4f);
    Run(0.5f + 1.0f / 8.0f);
    EXPECT_NEAR(tyre.localScale().y, 2.0f, 1e-4f);
    // Two turns a second together.
    const float turned = 720.0f * static_cast<float>(engine.time());
    const Quaternion expected = EulerToQuaternion({NormalizeAngle(turned), 0, 0});
    EXPECT_NEAR(std::abs(glm::dot(chicken.localRotation(), expected)), 1.0f, 1e-4f);
}

// 1 when two rotations are the same, less the further apart they are.
float Alike(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)); }
Quaternion Turn(float degrees, const Vector3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// A turn goes on from what the transform shows, about the same axis at every play: later plays do
// not run backwards once the angles read past 90 degrees about X, and overlapping ones add up.
TEST_F(TweenKinds, RepeatedTurnsKeepTheirDirection) {
    // Three plays of a third of a turn, one after the other.
    Transform& lid = MakeObject();
    for (int play = 1; play <= 3; ++play) {
        SCOPED_TRACE(play);
        Tween::BlendableLocalRotateBy(lid, {120, 0, 0}, 0.5f).SetEase(Ease::Linear);
        Run(0.25f);
        EXPECT_NEAR(Alike(lid.localRotation(), Turn(120.0f * static_cast<float>(play) - 60.0f, {1, 0, 0})), 1.0f, 1e-5f);
        Run(0.25f);
        EXPECT_NEAR(Alike(lid.localRotation(), Turn(120.0f * static_cast<float>(play), {1, 0, 0})), 1.0f, 1e-5f);
    }
    // Endless whole turns a second, one more started every 0.4 s (a spit turned on at each play).
    Transform& spit = MakeObject();
    for (int play = 0; play < 3; ++play) {
        Tween::BlendableLocalRotateBy(spit, {360, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
        Run(0.4f);
    }
    const Quaternion before = spit.localRotation();
    engine.Step(test::kFrame);
    Quaternion step = glm::inverse(before) * spit.localRotation();
    if (step.w < 0.0f) step = -step;
    EXPECT_NEAR(glm::degrees(glm::angle(step)), 3.0f * 360.0f / 60.0f, 1e-2f);
    EXPECT_GT(glm::axis(step).x, 0.999f);
}

// Turns running at once on one transform end where all of them together lead, whatever their
// eases and lengths: Y about the parent's (or the world's) up, X and Z about the own axes.
TEST_F(TweenKinds, BlendedTurnsAddUp) {
    struct Case {
        const char* name;
        Vector3 start;
        Vector3 a, b;
        bool world;
        Quaternion expected;
    };
    const Vector3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const Case cases[] = {
        {"two about X, past 90", {120, 0, 0}, {30, 0, 0}, {30, 0, 0}, false, EulerToQuaternion({120, 0, 0}) * Turn(60, x)},
        {"up and own Z", {0, 0, 0}, {0, 90, 0}, {0, 0, 90}, false, Turn(90, y) * Turn(90, z)},
        {"up of the world, tilted", {-90, 0, 0}, {0, 45, 0}, {0, 45, 0}, true, Turn(90, y) * EulerToQuaternion({-90, 0, 0})},
        {"own Z there and back", {10, 20, 30}, {0, 0, 50}, {0, 0, -50}, true, EulerToQuaternion({10, 20, 30})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = MakeObject();
        t.SetLocalEulerAngles(c.start);
        if (c.world) {
            Tween::BlendableRotateBy(t, c.a, 0.5f);
            Tween::BlendableRotateBy(t, c.b, 1.0f).SetEase(Ease::InOutCubic);
        } else {
            Tween::BlendableLocalRotateBy(t, c.a, 0.5f);
            Tween::BlendableLocalRotateBy(t, c.b, 1.0f).SetEase(Ease::InOutCubic);
        }
        Run(1.0f);
        EXPECT_NEAR(Alike(t.localRotation(), c.expected), 1.0f, 1e-5f);
    }
}

TEST_F(TweenKinds, PerAxisMovesLeaveTheOtherAxesToOthers) {
    Transform& saw = MakeObject();
    saw.SetLocalPosition({1, 5, 1});
    Tween::LocalMoveY(saw, 2.0f, 1.0f);
    Tween::LocalMoveX(saw, 3.0f, 1.0f);
    Tween::ScaleZ(saw, 4.0f, 1.0f);
    Run(1.0f);
    ExpectNear(saw.localPosition(), {3, 2, 1});
    ExpectNear(saw.localScale(), {1, 1, 4});
}

TEST_F(TweenKinds, WorldMovesOfChildrenGoThroughTheParent) {
    Transform& parent = MakeObject("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = MakeObject("child");
    child.SetParent(&parent, false);
    Tween::Move(child, {0, 4, 0}, 0.5f);
    Tween::Rotate(child, Vector3(0, 90, 0), 0.5f);
    Run(0.5f);
    ExpectNear(child.position(), {0, 4, 0});
    ExpectNear(child.localPosition(), {-5, 2, 0});
    EXPECT_NEAR(child.eulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(TweenKinds, SnappingRoundsToWholeNumbers) {
    Transform& t = MakeObject();
    Tween::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetSnapping();
    Run(0.26f);
    EXPECT_EQ(t.position().x, 3.0f);  // 2.67 rounds to 3
}

TEST_F(TweenKinds, ColourAndFade) {
    Color c(1, 0, 0, 1);
    auto get = [&] { return c; };
    auto set = [&](Color v) { c = v; };
    Tween::To(get, set, Color(0, 0, 1, 1), 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    EXPECT_NEAR(c.b, 0.5f, 1e-3f);
    // A fade touches the alpha only, so it runs alongside the colour change.
    Tween::Fade(get, set, 0.0f, 0.5f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_EQ(c, Color(0, 0, 1, 0));
}

TEST_F(TweenKinds, VectorValuesAndLargeSetters) {
    Vector2 anchored(0, 0);
    Tween::To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2(-180.2f, -280.0f), 0.5f)
        .SetEase(Ease::OutBounce);
    // A setter too big to be kept inline still works, through the pool.
    struct Big {
        float* out;
        double pad[4];
        void operator()(float v) const { *out = v; }
    };
    float value = 0.0f;
    Tween::Float(0.0f, 2.0f, 0.5f, Big{&value, {}});
    Run(0.5f);
    EXPECT_NEAR(anchored.x, -180.2f, 1e-3f);
    EXPECT_NEAR(anchored.y, -280.0f, 1e-3f);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

}  // namespace
