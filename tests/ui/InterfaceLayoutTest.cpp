/*
 * Checks interface geometry by building small canvases in code and reading back positions, with no
 * frame ever stepped. One test sizes the screen, refits the canvas and asks whether edge-anchored
 * rectangles stay visible. The other ties a world object to a canvas element and checks its place,
 * scale and visibility as the element's panel moves, grows and is switched. Both go through the
 * fixture, which owns the engine and puts the shared screen size back afterwards.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasAttachment.h"
#include "platform/ui/CanvasExpand.h"
#include "platform/ui/RectTransform.h"

namespace mt {
namespace {

class InterfaceLayoutTest : public ::testing::Test {
protected:
    // The screen size is static and outlives the fixture, so a test that leaves it at 2340x1080
    // would change the pixel sums of the next one.
    void TearDown() override { Screen::SetSize(1080, 1920); }
    RectTransform* Child(GameObject* parent, const char* name) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        return o->AddComponent<RectTransform>();
    }
    // A rectangle whose four corners are inside is wholly inside, so corners are enough. The half
    // pixel of slack absorbs rounding for elements that touch an edge.
    static bool OnScreen(const RectTransform& rt) {
        Vector2 corners[4];
        rt.GetScreenCorners(corners);
        for (const Vector2& c : corners)
            if (c.x < -0.5f || c.y < -0.5f || c.x > static_cast<float>(Screen::width()) + 0.5f ||
                c.y > static_cast<float>(Screen::height()) + 0.5f)
                return false;
        return true;
    }
    Engine engine;
};

TEST_F(InterfaceLayoutTest, TheReferenceAreaStaysOnTallWideAndTabletScreens) {
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    auto* expand = root->AddComponent<CanvasExpand>();
    RectTransform* reference = Child(root, "reference");
    reference->sizeDelta = {1080, 1920};
    // Corner elements of the sizes the screens use, anchored to the edges.
    RectTransform* topLeft = Child(root, "top left");
    // Anchor and pivot share one corner, so anchoredPosition is the plain inset from it: this
    // element spans 40 to 220 units from the left edge on any canvas size.
    topLeft->anchorMin = topLeft->anchorMax = topLeft->pivot = {0, 1};
    topLeft->anchoredPosition = {40, -40};
    topLeft->sizeDelta = {180, 190};
    RectTransform* bottom = Child(root, "bottom");
    bottom->anchorMin = bottom->anchorMax = bottom->pivot = {0.5f, 0};
    bottom->anchoredPosition = {0, 120};
    bottom->sizeDelta = {520, 210};

    // The last shape is the hardest for height: 1920 units fit in 1080 pixels only at 0.5625
    // pixels per unit or less, which makes the 2340 pixel width at least 4160 units.
    const int screens[][2] = {{1080, 1920}, {1080, 2340}, {1536, 2048}, {720, 1280}, {2340, 1080}};
    for (const auto& s : screens) {
        Screen::SetSize(s[0], s[1]);
        expand->Apply();
        const Vector2 size = root->GetComponent<Canvas>()->size();
        EXPECT_GE(size.x, 1080 - 0.5f) << s[0] << "x" << s[1];
        EXPECT_GE(size.y, 1920 - 0.5f) << s[0] << "x" << s[1];
        EXPECT_TRUE(OnScreen(*reference)) << s[0] << "x" << s[1];
        EXPECT_TRUE(OnScreen(*topLeft)) << s[0] << "x" << s[1];
        EXPECT_TRUE(OnScreen(*bottom)) << s[0] << "x" << s[1];
    }
}

TEST_F(InterfaceLayoutTest, AnAttachedWorldObjectFollowsItsElement) {
    GameObject* camObject = GameObject::Create("interface camera");
    camObject->transform().SetPosition({0, 100, 0});
    auto* camera = camObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 9.6f;  // 1920 canvas units = 19.2 world units
    GameObject* root = GameObject::Create("canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    root->AddComponent<RectTransform>();
    RectTransform* panel = Child(root, "panel");
    panel->anchoredPosition = {200, -300};
    RectTransform* slot = Child(&panel->gameObject(), "slot");
    GameObject* copy = GameObject::Create("copy");
    copy->SetActive(false);
    auto* attach = slot->gameObject().AddComponent<CanvasAttachment>();
    attach->target = copy;
    attach->size = 150;
    attach->distance = 3;
    // Scene assembly sets the fields before the element first comes on.
    slot->gameObject().SetActive(false);
    slot->gameObject().SetActive(true);
    EXPECT_TRUE(copy->activeSelf()) << "switched on with its element";

    attach->Place();
    // At 0.01 world units per canvas unit, the panel's (200, -300) becomes (2, -3) from the
    // camera's axis, and the size of 150 becomes a scale of 1.5.
    EXPECT_NEAR(copy->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(copy->transform().position().y, 100 - 3.0f, 1e-4f);
    EXPECT_NEAR(copy->transform().position().z, 10 - 3.0f, 1e-4f) << "in front of the canvas plane";
    EXPECT_NEAR(copy->transform().lossyScale().x, 1.5f, 1e-4f);
    const Vector2 onScreen(camera->WorldToScreenPoint(copy->transform().position()));
    EXPECT_NEAR(onScreen.x, 540 + 200, 0.05f);
    EXPECT_NEAR(onScreen.y, 960 - 300, 0.05f);

    // The panel pulses: the copy grows with it around the same point.
    panel->transform().SetLocalScale({1.2f, 1.2f, 1.2f});
    attach->Place();
    EXPECT_NEAR(copy->transform().lossyScale().x, 1.8f, 1e-4f);

    // Only the parent is switched, so the slot's own flag stays on; the copy is not a child of the
    // panel and has to follow through the slot's state in the hierarchy.
    panel->gameObject().SetActive(false);
    EXPECT_FALSE(copy->activeSelf()) << "hidden with its panel";
    panel->gameObject().SetActive(true);
    EXPECT_TRUE(copy->activeSelf());
}

}  // namespace
}  // namespace mt
