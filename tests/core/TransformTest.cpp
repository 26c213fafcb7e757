/*
 * Tests the maths of object placement: Euler angles to quaternions and back, world and local
 * values under parents, turning about a point, and the refusal of loops in the hierarchy. Results
 * are compared within a tolerance because they come from floating-point work. The Euler tests need
 * no engine; the transform tests create objects and run with one.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/core/GameObject.h"

using namespace mt;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(EulerTest, RoundTripsNormalisedIntoZeroTo360) {
    struct Case {
        Vector3 in, expected;
    };
    // Whole turns drop out: 725 - 720 = 5 and -400 + 720 = 320. X stays within 90 degrees of zero,
    // as a steeper X has a second, equal set of angles.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{370, 725, -400}, {10, 5, 320}},
        {{0, 360, 0}, {0, 0, 0}},
        {{45, 180, 90}, {45, 180, 90}},
        {{80, 270, 15}, {80, 270, 15}},
    };
    for (const Case& c : cases) {
        const Vector3 e = QuaternionToEuler(EulerToQuaternion(c.in));
        SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectNear(e, c.expected);
        for (float v : {e.x, e.y, e.z}) {
            // The tolerance above would let -0.0005 pass for 0, so the range is checked
            // separately.
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
}

TEST(EulerTest, AppliesZThenXThenY) {
    // Z turns +X to +Y; X then turns +Y to +Z; Y turns +Z to +X.
    const Quaternion q = EulerToQuaternion({90, 90, 90});
    // The three quarter turns bring this vector back only in that order; X, then Y, then Z would
    // leave it at -Z.
    ExpectNear(q * Vector3(1, 0, 0), Vector3(1, 0, 0));
    ExpectNear(EulerToQuaternion({0, 90, 0}) * Vector3(0, 0, 1), Vector3(1, 0, 0));
    ExpectNear(EulerToQuaternion({90, 0, 0}) * Vector3(0, 1, 0), Vector3(0, 0, 1));
}

TEST(EulerTest, GimbalLockStillReproducesTheRotation) {
    const Quaternion q = EulerToQuaternion({90, 30, 40});
    const Quaternion back = EulerToQuaternion(QuaternionToEuler(q));
    // At X = 90 the Y and Z turns share an axis, so many angle triples give one rotation. Hence a
    // rotated vector is compared, not the angles.
    ExpectNear(back * Vector3(1, 2, 3), q * Vector3(1, 2, 3));
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(TransformTest, WorldAndLocalPlacementUnderParents) {
    Transform& parent = GameObject::Create("p")->transform();
    Transform& child = GameObject::Create("c")->transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, false);  // local values kept
    child.SetLocalPosition({0, 0, 1});
    // The local offset of 1 along Z is doubled by the parent's scale and turned to +X: 10 + 2 =
    // 12.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.eulerAngles(), {0, 90, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});

    child.SetPosition({10, 4, 0});
    // The world offset from the parent is 4 along Y, which its turn leaves alone and its scale of
    // 2 halves.
    ExpectNear(child.localPosition(), {0, 2, 0});

    // Reparenting with keepWorld leaves the object where it is.
    Transform& other = GameObject::Create("o")->transform();
    other.SetPosition({-5, 1, 0});
    const Vector3 before = child.position();
    child.SetParent(&other, true);
    ExpectNear(child.position(), before);
    ExpectNear(child.eulerAngles(), {0, 90, 0});
    // No turn or scale is set on the new parent, so the child's local values must take up what the
    // old one supplied.
    ExpectNear(child.lossyScale(), {2, 2, 2});
    child.SetParent(nullptr, true);
    ExpectNear(child.position(), before);
    EXPECT_EQ(other.childCount(), 0u);
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    Transform& t = GameObject::Create("t")->transform();
    t.SetPosition({2, 0, 0});
    t.RotateAround({1, 0, 0}, {0, 1, 0}, 90);
    // The offset from the pivot is (1, 0, 0), which the turn takes to (0, 0, -1); adding the pivot
    // gives (1, 0, -1).
    ExpectNear(t.position(), {1, 0, -1});
    ExpectNear(t.eulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, ParentCannotBecomeItsOwnDescendant) {
    Transform& a = GameObject::Create("a")->transform();
    Transform& b = GameObject::Create("b")->transform();
    b.SetParent(&a);
    // This would close a loop, so it is refused and both parents stay as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

}  // namespace
