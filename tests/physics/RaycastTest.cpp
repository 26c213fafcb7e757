/*
 * Casts rays into small scenes and checks which collider is struck, how far away, and with what
 * point and normal. Box and Sphere place one collider each, and HitName reduces a cast to a name
 * for the table rows. Objects are created in the current Engine's scene, so an Engine must be
 * alive before the first of them; the fixture holds one, while the table test builds one per row.
 * The later tests cover scaled, turned and flattened shapes, whose expected values are worked out
 * by hand from the transforms.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace mt {
namespace {

// The tolerance applies to each component alone, not to the length of the difference.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Returns the collider, through which a test reaches the object and its transform. The position is
// a world position, set before any parent is.
BoxCollider* Box(const char* name, Vector3 position, Vector3 size = {1, 1, 1}) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    return c;
}

SphereCollider* Sphere(const char* name, Vector3 position, float radius) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    auto* c = o->AddComponent<SphereCollider>();
    c->radius = radius;
    return c;
}

// Turns a miss into "none" so that a row needs one comparison. The default mask takes in all
// layers, unlike that of Physics::Raycast, which leaves out Ignore Raycast.
std::string HitName(const Ray& ray, float maxDistance = 1000, int mask = LayerMask::kEverything) {
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, maxDistance, mask)) return "none";
    return hit.collider->gameObject().name();
}

const Ray forward{{0, 0, 0}, {0, 0, 1}};

class RaycastTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(RaycastTest, NearestHitWithPointNormalAndDistance) {
    // Created out of order of distance, so the nearest hit can't come from creation order. The
    // near faces lie at 9.5, 6.5 and 4.5.
    Box("far", {0, 0, 10});
    Sphere("middle", {0, 0, 7}, 0.5f);
    BoxCollider* nearBox = Box("near", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit, 100, LayerMask::kEverything));
    EXPECT_EQ(hit.collider, nearBox);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});
}

// Not built on the fixture, because each row makes its own Engine and the fixture's would be alive
// beside it.
TEST(RaycastRows, CollidersLeftOutOfTheCast) {
    // Each row changes the nearest collider so that the cast must skip it.
    struct Row {
        const char* what;
        std::function<void(BoxCollider&)> change;
        int mask;
        float maxDistance;
        const char* expected;
    };
    const Row rows[] = {
        {"untouched", [](BoxCollider&) {}, LayerMask::kEverything, 100, "near"},
        {"disabled", [](BoxCollider& c) { c.SetEnabled(false); }, LayerMask::kEverything, 100, "middle"},
        {"inactive object", [](BoxCollider& c) { c.gameObject().SetActive(false); }, LayerMask::kEverything, 100,
         "middle"},
        {"inactive parent",
         [](BoxCollider& c) {
             // The box's own object stays active; the parent's state alone must take it out of the
             // cast.
             GameObject* parent = GameObject::Create("parent");
             c.transform().SetParent(&parent->transform());
             parent->SetActive(false);
         },
         LayerMask::kEverything, 100, "middle"},
        {"layer outside the mask", [](BoxCollider& c) { c.gameObject().SetLayer(8); }, ~LayerMask::Of(8), 100,
         "middle"},
        {"only its layer in the mask", [](BoxCollider& c) { c.gameObject().SetLayer(8); }, LayerMask::Of(8), 100,
         "near"},
        // Destroy takes effect when the frame ends; until then the collider is still there.
        {"queued for destruction", [](BoxCollider& c) { GameObject::Destroy(&c.gameObject()); },
         LayerMask::kEverything, 100, "near"},
        {"destroyed at once", [](BoxCollider& c) { GameObject::DestroyImmediate(&c.gameObject()); },
         LayerMask::kEverything, 100, "middle"},
        {"beyond max distance", [](BoxCollider&) {}, LayerMask::kEverything, 4.4f, "none"},
        {"max distance reaching the face", [](BoxCollider&) {}, LayerMask::kEverything, 4.5f, "near"},
        {"ray starting inside it", [](BoxCollider& c) { c.transform().SetPosition({0, 0, 0}); },
         LayerMask::kEverything, 100, "middle"},
    };
    // "near" has its face at 4.5 and "middle" at 6.5. A limit of 4.4 therefore finds nothing,
    // while 4.5 still counts as a hit, so the limit is inclusive.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Engine fresh;  // a clean scene per row
        Sphere("middle", {0, 0, 7}, 0.5f);
        // Applied after both shapes are in place. One row destroys the box here, so nothing may
        // use the reference afterwards.
        r.change(*Box("near", {0, 0, 5}));
        EXPECT_EQ(HitName(forward, r.maxDistance, r.mask), r.expected);
    }
}

TEST_F(RaycastTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    Box("ignored", {0, 0, 5})->gameObject().SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    Box("seen", {0, 0, 8});
    RaycastHit hit;
    // Leaves the mask at its default; with all layers in it, the box at z = 5 would win.
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "seen");
}

TEST_F(RaycastTest, BoxTurnsAndScalesWithItsTransform) {
    // Scaled 3x along local X and turned 90 degrees about Y, the box lies along world Z.
    BoxCollider* box = Box("box", {0, 0, 0});
    // The half size along local X becomes 1.5 and the others stay 0.5. After the turn that long
    // side lies along world Z, so the first ray meets it at -1.5, after 8.5 units.
    box->transform().SetLocalScale({3, 1, 1});
    box->transform().SetEulerAngles({0, 90, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_FALSE(Physics::Raycast(Ray{{0.7f, 0, -10}, {0, 0, 1}}));  // would hit the unturned box
    // At z = 1.4 the ray passes inside the 1.5 half length and strikes the narrow side at x = 0.5,
    // after 9.5 units.
    ASSERT_TRUE(Physics::Raycast(Ray{{10, 0, 1.4f}, {-1, 0, 0}}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    ExpectNear(hit.normal, {1, 0, 0});
}

TEST_F(RaycastTest, BoxCentreAndSizeFollowTheParentScale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({0, 0, 5});
    parent->transform().SetLocalScale({2, 2, 2});
    BoxCollider* box = Box("child", {0, 0, 0});
    // With false the box keeps its local position of zero and so lands on the parent at z = 5. The
    // parent's scale doubles both the centre offset and the half size, which puts the front face
    // at 7 - 1 = 6.
    box->transform().SetParent(&parent->transform(), false);
    box->center = {0, 0, 1};  // world centre z = 5 + 2 * 1, half size 1
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_NEAR(hit.distance, 6, 1e-4f);
    const Bounds b = box->bounds();
    ExpectNear(b.center, {0, 0, 7});
    ExpectNear(b.extents, {1, 1, 1});
}

TEST_F(RaycastTest, NonUniformScaleKeepsNormalsPerpendicular) {
    // A box sheared by a parent's scale: the normal must stay perpendicular to the face hit.
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalScale({4, 1, 1});
    BoxCollider* box = Box("child", {0, 0, 0});
    box->transform().SetParent(&parent->transform(), false);
    box->transform().SetLocalEulerAngles({0, 0, 45});
    RaycastHit hit;
    // The turned box has its top corner at x = 0, so x = 0.5 comes down on the local +X face; a
    // ray left of the corner would meet another face.
    ASSERT_TRUE(Physics::Raycast(Ray{{0.5f, 10, 0}, {0, -1, 0}}, hit));
    // The face with local normal +X turns to (1, 1) and is stretched 4x along world X, which
    // tilts it: its true normal is (1/4, 1), not the stretched (4, 1).
    ExpectNear(hit.normal, glm::normalize(Vector3(0.25f, 1, 0)), 1e-3f);
}

TEST_F(RaycastTest, SphereRadiusGrowsWithTheLargestScaleAxis) {
    SphereCollider* s = Sphere("ball", {0, 0, 5}, 0.5f);
    // The largest factor applies to all axes: 0.5 * 3 = 1.5. The shape stays a sphere, so the ray
    // at x = 1.2 hits although X itself is not scaled, and the one at 1.6 misses.
    s->transform().SetLocalScale({1, 3, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{1.2f, 0, 0}, {0, 0, 1}}, hit));
    ExpectNear(hit.normal, glm::normalize(hit.point - Vector3(0, 0, 5)));
    EXPECT_NEAR(glm::length(hit.point - Vector3(0, 0, 5)), 1.5f, 1e-4f);
    ExpectNear(s->bounds().extents, {1.5f, 1.5f, 1.5f});
    EXPECT_FALSE(Physics::Raycast(Ray{{1.6f, 0, 0}, {0, 0, 1}}));
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 5}, {0, 0, 1}}));  // from inside
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 10}, {0, 0, 1}}));  // sphere behind the ray
}

TEST_F(RaycastTest, BadQueriesAndFlattenedShapesMissCleanly) {
    Box("flat", {0, 0, 5})->transform().SetLocalScale({0, 1, 1});
    Box("target", {0, 0, 8});
    RaycastHit hit;
    // A direction of zero length can't be normalised, so the cast must report a miss.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, hit));
    EXPECT_FALSE(Physics::Raycast(forward, hit, -1));
    // Comparisons with NaN are false, so a plain "less than zero" check would not stop this value.
    EXPECT_FALSE(Physics::Raycast(forward, hit, std::nanf("")));
    // A box with a zero scale is never hit; the cast goes on to the next collider.
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "target");
    // Unnormalised directions give true distances.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 20}}, hit));
    // Measured in world units: 7.5, not the 7.5 / 20 = 0.375 that the raw direction would give.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

TEST_F(RaycastTest, ZeroThicknessBoxIsAPlaneThatCanBeHit) {
    // The size is zero here, not the scale. The transform can still be inverted, so the ray can be
    // taken into the box's space and meet the plane.
    Box("floor", {0, 0, 0}, {10, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{1, 5, 1}, {0, -1, 0}}, hit));
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    ExpectNear(hit.normal, {0, 1, 0});
}

TEST_F(RaycastTest, ColliderRaycastIgnoresEnabledAndMask) {
    // The filters for enabled state and layer belong to the scene-wide cast; this call tests one
    // shape, here with its face at 4.5, and respects only the distance.
    BoxCollider* box = Box("box", {0, 0, 5});
    box->SetEnabled(false);
    RaycastHit hit;
    EXPECT_TRUE(box->Raycast(forward, hit, 10));
    EXPECT_FALSE(box->Raycast(forward, hit, 4));
}

TEST_F(RaycastTest, RotatedBoxBoundsEncloseItsCorners) {
    BoxCollider* box = Box("box", {1, 2, 3}, {2, 2, 2});
    box->transform().SetEulerAngles({0, 45, 0});
    const Bounds b = box->bounds();
    ExpectNear(b.center, {1, 2, 3});
    // Turned 45 degrees about Y, a half size of 1 reaches cos 45 + sin 45 = 1.414 along X and Z,
    // while Y keeps its 1.
    ExpectNear(b.extents, {std::sqrt(2.0f), 1, std::sqrt(2.0f)});
}

TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit to the mask: only layers 0 and 5 remain, 1 + 32.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "nope"}), 1 | 32);
    // The shift is unsigned because 1 << 31 does not fit a signed int; the resulting mask is
    // negative. Layers outside 0 to 31 give an empty mask instead of an undefined shift.
    EXPECT_EQ(LayerMask::Of(31), static_cast<int>(1u << 31));
    EXPECT_EQ(LayerMask::Of(32), 0);
    EXPECT_EQ(LayerMask::Of(-1), 0);
    EXPECT_FALSE(LayerMask::SetLayerName(5, "Board"));  // built-in names stay
    ASSERT_TRUE(LayerMask::SetLayerName(9, "Board"));
    EXPECT_EQ(LayerMask::NameToLayer("Board"), 9);
    // The names are static state, not part of an Engine, so this one would otherwise stay for
    // later tests.
    LayerMask::SetLayerName(9, "");
}

}  // namespace
}  // namespace mt
