/*
 * Checks the camera's conversions between screen pixels, world points and rays, and how the main
 * camera is picked. Tests build a camera through the fixture's helper on a fixed 1000 x 500
 * screen, so expected values follow from an aspect of 2. Perspective and orthographic rays are
 * compared with hand-derived directions and origins, then projection and unprojection are checked
 * against each other. The screen size is static state shared with other tests, so the fixture puts
 * it back after each one.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace mt {
namespace {

// Compares each axis on its own, so tol bounds the error per component and not the distance.
// EXPECT does not stop the test, so one call can report all three axes.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1000, 500); }
    void TearDown() override { Screen::SetSize(1080, 1920); }
    // The game object holds the camera, so callers get a borrowed pointer that dies with the
    // object.
    Camera* MakeCamera(bool orthographic, Vector3 position = {0, 0, 0}, Vector3 euler = {0, 0, 0}) {
        GameObject* o = GameObject::Create("camera");
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        Camera* c = o->AddComponent<Camera>();
        c->orthographic = orthographic;
        return c;
    }
    Engine engine;
};

TEST_F(CameraTest, PerspectiveRaysThroughCentreAndCorners) {
    Camera* cam = MakeCamera(false);
    const float t = std::tan(30.0f * kDeg2Rad);  // half of the 60 degree vertical field of view
    struct Row {
        Vector2 screen;
        Vector3 direction;
    };
    // Pixels map to -1..1 on both axes before scaling by the half-extents. With t about 0.577,
    // pixel (1000, 500) becomes (1, 1) and the direction (1.155, 0.577, 1) before normalising.
    const Row rows[] = {
        {{500, 250}, {0, 0, 1}},
        {{1000, 500}, {2 * t, t, 1}},  // aspect 2: the horizontal half-extent is twice the vertical
        {{0, 0}, {-2 * t, -t, 1}},
        {{0, 500}, {-2 * t, t, 1}},
        {{1000, 0}, {2 * t, -t, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.screen.x << "," << r.screen.y);
        const Ray ray = cam->ScreenPointToRay(r.screen);
        ExpectNear(ray.direction, glm::normalize(r.direction));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray starts on the near plane, on the line through the eye.
        EXPECT_NEAR(glm::dot(ray.origin, Vector3(0, 0, 1)), cam->nearClipPlane, 1e-4f);
        // Works only because the eye sits at the world origin. With a moved camera its position
        // would have to be subtracted first.
        ExpectNear(glm::normalize(ray.origin), ray.direction);
    }
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndSpanTheSize) {
    Camera* cam = MakeCamera(true, {0, 0, -10});
    cam->orthographicSize = 5;
    struct Row {
        Vector2 screen;
        Vector2 world;
    };
    // The size is half the view's height, so 5 gives 5 up and 5 * 2 = 10 across. Pixel (750, 125)
    // lies halfway to the right and bottom edges, hence (5, -2.5).
    const Row rows[] = {{{500, 250}, {0, 0}}, {{1000, 500}, {10, 5}}, {{0, 0}, {-10, -5}}, {{750, 125}, {5, -2.5f}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.screen.x << "," << r.screen.y);
        const Ray ray = cam->ScreenPointToRay(r.screen);
        ExpectNear(ray.direction, {0, 0, 1});
        ExpectNear(ray.origin, {r.world.x, r.world.y, -10 + cam->nearClipPlane});
    }
}

TEST_F(CameraTest, CameraLookingDownMapsScreenUpToWorldForward) {
    // Turned 90 degrees about X, the camera looks down -Y; screen right is +X, screen up +Z.
    Camera* cam = MakeCamera(true, {0, 10, 0}, {90, 0, 0});
    cam->orthographicSize = 5;
    const Ray right = cam->ScreenPointToRay({1000, 250});
    ExpectNear(right.direction, {0, -1, 0});
    EXPECT_NEAR(right.origin.x, 10, 1e-3f);
    EXPECT_NEAR(right.origin.z, 0, 1e-3f);
    const Ray top = cam->ScreenPointToRay({500, 500});
    EXPECT_NEAR(top.origin.x, 0, 1e-3f);
    EXPECT_NEAR(top.origin.z, 5, 1e-3f);
}

TEST_F(CameraTest, ViewportRectOffsetsScreenPoints) {
    Camera* cam = MakeCamera(false);
    // The rect is in fractions of the screen, while points passed in and out stay in full-screen
    // pixels. The centre of this half is therefore x = 500 + 250 = 750.
    cam->rect = {0.5f, 0, 0.5f, 1};  // right half: 500 x 500, aspect 1
    EXPECT_EQ(cam->pixelWidth(), 500);
    ExpectNear(cam->ScreenPointToRay({750, 250}).direction, {0, 0, 1});
    const float t = std::tan(30.0f * kDeg2Rad);
    // With aspect 1 both half-extents are t, where the full screen would have given 2t across.
    ExpectNear(cam->ScreenPointToRay({1000, 500}).direction, glm::normalize(Vector3(t, t, 1)));
    const Vector3 s = cam->WorldToScreenPoint({0, 0, 4});
    EXPECT_NEAR(s.x, 750, 1e-2f);
    EXPECT_NEAR(s.y, 250, 1e-2f);
}

TEST_F(CameraTest, WorldToScreenRoundTrips) {
    // Points in the camera's own space, all with positive z so that they lie in front of it.
    const Vector3 points[] = {{0, 0, 10}, {1, 2, 10}, {-3.5f, 0.25f, 4}, {7, -6, 30}};
    for (bool ortho : {false, true}) {
        // Turning about all three axes and moving off the origin exposes a swapped axis or wrong
        // sign that a plain pose would hide.
        Camera* cam = MakeCamera(ortho, {0.5f, 2, -3}, {20, 35, 10});
        for (const Vector3& local : points) {
            SCOPED_TRACE(testing::Message() << (ortho ? "ortho " : "perspective ") << local.x << "," << local.y);
            const Vector3 world = cam->transform().TransformPoint(local);
            const Vector3 screen = cam->WorldToScreenPoint(world);
            // Depth is the distance in front of the camera.
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f);
            // The ray through the screen point passes through the world point.
            const Ray ray = cam->ScreenPointToRay(Vector2(screen));
            const Vector3 toPoint = world - ray.origin;
            // Projects the point onto the ray. The result equals the world point only if the ray
            // passes through it, and the formula needs a unit direction.
            ExpectNear(ray.origin + ray.direction * glm::dot(toPoint, ray.direction), world, 2e-3f);
        }
        // Removes this camera before the next projection is tried; cam dangles from here on.
        GameObject::DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, MainPrefersTheMarkedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera(false);
    Camera* second = MakeCamera(false);
    // With neither camera marked, the first one made is chosen.
    EXPECT_EQ(Camera::main(), first);
    second->isMain = true;
    EXPECT_EQ(Camera::main(), second);
    // The mark stays set, but a disabled camera is passed over and the choice falls back to the
    // unmarked one.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // The component itself is still enabled here; its inactive object alone rules it out, leaving
    // no candidate.
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace mt
