/*
 * Checks how a canvas scales to the screen and where anchored elements end up in pixels. Elements
 * are built under a canvas root and read back through their screen corners or hit tests, with no
 * engine step in between, so layout has to reflect the current fields at the moment of the query.
 * Expected values are worked out by hand from a 1080 x 1920 reference.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace mt {
namespace {

class CanvasLayoutTest : public ::testing::Test {
protected:
    // The nested test never sets a size and counts on 1080 x 1920, so a test that changes the
    // screen must not leave it changed.
    void TearDown() override { Screen::SetSize(1080, 1920); }
    GameObject* MakeCanvas() {
        GameObject* root = GameObject::Create("canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>();
        return root;
    }
    RectTransform* Child(GameObject* parent, const char* name) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        return o->AddComponent<RectTransform>();
    }
    Engine engine;
    Canvas* canvas = nullptr;
};

TEST_F(CanvasLayoutTest, ScaleFollowsTheReferenceScreen) {
    struct Row {
        int w, h;
        float match;
        float scale;
    };
    // The match value blends the width and height ratios geometrically. For 1080 x 2340 they are 1
    // and 1.21875; halfway gives sqrt(1.21875) = 1.104, where a plain average would give 1.109 and
    // fail the tolerance.
    const Row rows[] = {
        {1080, 1920, 0.5f, 1.0f}, {540, 960, 0.5f, 0.5f},   {1080, 2340, 0.0f, 1.0f},
        {1080, 2340, 1.0f, 2340.0f / 1920}, {1080, 2340, 0.5f, 1.1039f},
    };
    MakeCanvas();
    for (const Row& r : rows) {
        Screen::SetSize(r.w, r.h);
        canvas->matchWidthOrHeight = r.match;
        EXPECT_NEAR(canvas->scaleFactor(), r.scale, 1e-3f) << r.w << "x" << r.h << " match " << r.match;
        // The size is in canvas units, so scaling it must give back the pixels. At match 1 the
        // tall screen is 1080 / 1.21875, about 886 units wide.
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), static_cast<float>(r.w), 1e-2f);
    }
}

TEST_F(CanvasLayoutTest, AnchorsPivotAndOffsetsPlaceElementsOnScreen) {
    Screen::SetSize(540, 960);  // half the reference: one canvas unit is half a pixel
    GameObject* root = MakeCanvas();
    struct Row {
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 screenMin, screenMax;
    };
    // Anchors pick a span of the parent and sizeDelta is added to it. In the last row the span is
    // 1080, so the width is 1080 - 40 = 1040 units or 520 pixels, from 10 to 530. In the second,
    // 40 units pull the corner from (540, 960) to (520, 940).
    const Row rows[] = {
        // centred 200 x 100
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455}, {320, 505}},
        // top-right corner, pivot at its own top-right, pulled in by 40
        {{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {100, 100}, {470, 890}, {520, 940}},
        // stretched across the bottom with 100 high, 20 margins each side
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 100}, {10, 0}, {530, 50}},
    };
    for (const Row& r : rows) {
        RectTransform* rt = Child(root, "e");
        rt->anchorMin = r.anchorMin;
        rt->anchorMax = r.anchorMax;
        rt->pivot = r.pivot;
        rt->anchoredPosition = r.anchored;
        rt->sizeDelta = r.sizeDelta;
        Vector2 c[4];
        rt->GetScreenCorners(c);
        // While nothing is rotated, corner 0 is the lower left and corner 2 the upper right.
        EXPECT_NEAR(c[0].x, r.screenMin.x, 1e-3f);
        EXPECT_NEAR(c[0].y, r.screenMin.y, 1e-3f);
        EXPECT_NEAR(c[2].x, r.screenMax.x, 1e-3f);
        EXPECT_NEAR(c[2].y, r.screenMax.y, 1e-3f);
    }
}

TEST_F(CanvasLayoutTest, NestedElementsScaleAndMoveWithTheirTransform) {
    GameObject* root = MakeCanvas();
    RectTransform* panel = Child(root, "panel");
    panel->sizeDelta = {400, 400};
    RectTransform* button = Child(&panel->gameObject(), "button");
    button->anchorMin = button->anchorMax = {1, 0};  // bottom-right of the panel
    button->sizeDelta = {100, 50};
    Vector2 c[4];
    button->GetScreenCorners(c);
    // The panel is centred at (540, 960), so its bottom-right corner is (740, 760). The button is
    // centred on that, which puts its lower left at (690, 735).
    EXPECT_NEAR(c[0].x, 540 + 200 - 50, 1e-3f);
    EXPECT_NEAR(c[0].y, 960 - 200 - 25, 1e-3f);

    // A local move (as a tween makes) adds to the anchored position; scale acts about the pivot.
    button->transform().SetLocalPosition({10, 0, 0});
    panel->transform().SetLocalScale({2, 2, 1});
    button->GetScreenCorners(c);
    EXPECT_NEAR(c[0].x, 540 + 2 * (200 - 50 + 10), 1e-3f);
    // The button's centre is now 2 * (200 + 10) right of and 2 * 200 below the panel's centre,
    // because the parent's scale also doubles the child's offsets.
    EXPECT_TRUE(button->ContainsScreenPoint({540 + 2 * 210, 960 - 400}));
    EXPECT_FALSE(button->ContainsScreenPoint({540, 960}));

    // Turned by 90 degrees the hit area turns with it.
    panel->transform().SetLocalScale({1, 1, 1});
    // Clears the earlier move, so that only the rotation differs from the first layout.
    button->transform().SetLocalPosition({0, 0, 0});
    button->transform().SetLocalEulerAngles({0, 0, 90});
    // Upright, the button reaches 25 above its centre and 50 sideways; turned, these swap. A point
    // 45 above now hits, and one 45 to the side now misses.
    EXPECT_TRUE(button->ContainsScreenPoint({540 + 200, 960 - 200 + 45}));
    EXPECT_FALSE(button->ContainsScreenPoint({540 + 200 + 45, 960 - 200}));
}

}  // namespace
}  // namespace mt
