#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PointerDispatcher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasExpand.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace mt {
namespace {

class BoardRecorder : public Component {
public:
    // The log is borrowed: the fixture owns the vector, and the recorder just appends to it.
    explicit BoardRecorder(std::vector<std::string>* log) : _log(log) {}
    void OnMouseDown() override { _log->push_back("Down"); }
    void OnMouseUp() override { _log->push_back("Up"); }
    void OnMouseEnter() override { _log->push_back("Enter"); }

private:
    std::vector<std::string>* _log;
};

// A 1080 x 1920 screen (one canvas unit per pixel) over a board collider that fills the view.
class EventSystemTest : public ::testing::Test {
public:
    void SetUp() override {
        // Input keeps static state, so it is cleared both before and after a test to stop a held
        // pointer leaking into the next one.
        Input::Reset();
        Screen::SetSize(1080, 1920);
        GameObject* cam = GameObject::Create("camera");
        cam->transform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        camera->isMain = true;
        GameObject* board = GameObject::Create("board");
        board->transform().SetLocalScale({100, 100, 1});
        board->AddComponent<BoxCollider>();
        board->AddComponent<BoardRecorder>(&boardLog);
        canvasObject = MakeCanvas("canvas", 0);
    }
    void TearDown() override { Input::Reset(); }

    GameObject* MakeCanvas(const char* name, int order) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<Canvas>()->sortingOrder = order;
        o->AddComponent<RectTransform>();
        o->AddComponent<CanvasExpand>();
        return o;
    }
    // A 200 x 100 button centred at canvas point `at` (origin at the canvas centre).
    ui::Button* MakeButton(GameObject* parent, const char* name, Vector2 at, int* clicks) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = {200, 100};
        o->AddComponent<ui::Image>();
        auto* b = o->AddComponent<ui::Button>();
        // The counter is captured as a pointer, so it must live as long as the button can be
        // clicked; the tests keep it as a local.
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }
    // Moves the origin from the canvas centre to the screen corner: {0, 500} becomes (540, 1460).
    // The name hides the Screen class for plain calls, but lookup before :: skips functions, so
    // Screen::SetSize in SetUp still reaches the class.
    static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2(540, 960); }
    void Frame(Vector2 canvasPoint, bool held) {
        Input::SetPointer(Screen(canvasPoint), held);
        engine.Step(1.0f / 60);
    }
    void Tap(Vector2 press, Vector2 release) {
        Frame(press, true);
        Frame(release, false);
    }

    // Declared first, so the engine exists before the dispatcher and the event system are built
    // and is destroyed after them.
    Engine engine;
    PointerDispatcher dispatcher{Camera::PointerRay};
    ui::EventSystem events;
    GameObject* canvasObject = nullptr;
    std::vector<std::string> boardLog;
};

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    int clicks = 0;
    MakeButton(canvasObject, "ok", {0, 0}, &clicks);
    struct Row {
        const char* what;
        Vector2 press, release;
        int clicks;
    };
    // The button reaches 100 units left and right and 50 up and down, so {90, 40} is still on it
    // and {0, 300} is not.
    const Row rows[] = {
        {"press and release on it", {0, 0}, {90, 40}, 1},
        {"released off it", {0, 0}, {0, 300}, 0},
        {"pressed off it", {0, 300}, {0, 0}, 0},
    };
    for (const Row& r : rows) {
        clicks = 0;
        Tap(r.press, r.release);
        // One more released frame gives a late or doubled click the chance to show in the count.
        Frame(r.release, false);
        EXPECT_EQ(clicks, r.clicks) << r.what;
    }
    // Press and release fed before one frame: still one click.
    clicks = 0;
    Input::SetPointer(Screen({0, 0}), true);
    Input::SetPointer(Screen({0, 0}), false);
    engine.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, APressOnTheInterfaceNeverReachesTheBoard) {
    int clicks = 0;
    MakeButton(canvasObject, "ok", {0, 0}, &clicks);
    Frame({0, 500}, false);  // hover the board first
    boardLog.clear();
    Tap({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 1);
    // A single Enter is tolerated; a Down or an Up is not.
    EXPECT_TRUE(boardLog.empty() || boardLog == std::vector<std::string>{"Enter"});
    boardLog.clear();

    // Sliding off the button onto the board while held gives the board nothing either.
    Frame({0, 0}, true);
    Frame({0, 500}, true);
    Frame({0, 500}, true);
    EXPECT_TRUE(boardLog.empty());
    Frame({0, 500}, false);

    // A press and release within one frame over the button.
    boardLog.clear();
    Input::SetPointer(Screen({0, 0}), true);
    Input::SetPointer(Screen({0, 0}), false);
    engine.Step(1.0f / 60);
    for (const std::string& m : boardLog) EXPECT_NE(m, "Down");

    // Elsewhere the board gets its press.
    boardLog.clear();
    Tap({0, 500}, {0, 500});
    EXPECT_EQ(std::count(boardLog.begin(), boardLog.end(), "Down"), 1);
    EXPECT_EQ(std::count(boardLog.begin(), boardLog.end(), "Up"), 1);
}

TEST_F(EventSystemTest, TheTopmostCatcherTakesThePress) {
    int under = 0, over = 0, higher = 0;
    MakeButton(canvasObject, "under", {0, 0}, &under);
    MakeButton(canvasObject, "over", {50, 0}, &over);  // later sibling: drawn on top
    // The button under covers x from -100 to 100 and over from -50 to 150: 20 lies on both, while
    // -80 in the second tap lies on under alone.
    Tap({20, 0}, {20, 0});
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);
    Tap({-80, 0}, {-80, 0});
    EXPECT_EQ(under, 1);

    // A canvas with a higher sorting order is on top, even though it was made first.
    GameObject* top = MakeCanvas("top", 5);
    MakeButton(top, "higher", {0, 0}, &higher);
    Tap({20, 0}, {20, 0});
    EXPECT_EQ(higher, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(EventSystemTest, HiddenAndDecorativeElementsLetThePressThrough) {
    int clicks = 0;
    MakeButton(canvasObject, "ok", {0, 0}, &clicks);
    // The covers are 600 x 600, centred and made after the button, so they lie on top of it and
    // would take the tap if they counted.
    auto cover = [&](const char* name) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&canvasObject->transform(), false);
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = {600, 600};
        return o->AddComponent<ui::Image>();
    };
    cover("faded")->color.a = 0;
    cover("decoration")->raycastTarget = false;
    cover("shrunk")->transform().SetLocalScale({0, 0, 0});
    cover("switched off")->gameObject().SetActive(false);
    // The four covers are each put out of play in a different way, so a single one that still
    // catches costs the click.
    Tap({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 1);

    // Off the screen nothing can be touched.
    int offScreen = 0;
    // Centred at 700 it spans x from 600 to 800, beyond the canvas half width of 540.
    ui::Button* away = MakeButton(canvasObject, "away", {700, 0}, &offScreen);
    EXPECT_FALSE(away->IsOnScreen());
    Tap({700, 0}, {700, 0});
    EXPECT_EQ(offScreen, 0);

    // A visible panel over the button takes the press and does nothing with it.
    cover("panel");
    Tap({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(boardLog.empty() || boardLog.back() != "Down");
}

TEST_F(EventSystemTest, ANonInteractableButtonSwallowsThePressAndDoesNothing) {
    int clicks = 0;
    ui::Button* b = MakeButton(canvasObject, "ok", {0, 0}, &clicks);
    b->interactable = false;
    boardLog.clear();
    Tap({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 0);
    for (const std::string& m : boardLog) EXPECT_NE(m, "Down");
    // A direct call must respect interactable as well, not just the pointer's path.
    b->Click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, AHeldButtonSinksWhileThePointerIsOverIt) {
    int clicks = 0;
    ui::Button* b = MakeButton(canvasObject, "ok", {0, 0}, &clicks);
    const Vector3 rest = b->transform().localPosition();
    Frame({0, 0}, true);
    EXPECT_TRUE(b->pressedLook());
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, rest.y + b->pressedOffset.y);
    // Leaving the button while held raises it but does not forget the press: once the pointer is
    // back it sinks again, and the release counts as a click.
    Frame({0, 400}, true);
    EXPECT_FALSE(b->pressedLook());
    Frame({0, 0}, true);
    Frame({0, 0}, true);
    EXPECT_TRUE(b->pressedLook());
    Frame({0, 0}, false);
    EXPECT_FALSE(b->pressedLook());
    EXPECT_EQ(b->transform().localPosition(), rest);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonsAreFoundByNameAndTappedAtTheirScreenRectangle) {
    int clicks = 0;
    MakeButton(canvasObject, "Restart", {-300, 700}, &clicks);
    // The search ignores case: the object is named Restart.
    ui::Button* found = ui::Button::Find("restart");
    ASSERT_NE(found, nullptr);
    Rect r;
    ASSERT_TRUE(found->ScreenRect(r));
    // From the canvas point: 540 - 300 = 240 and 960 + 700 = 1660.
    EXPECT_NEAR(r.center().x, 240, 0.01f);
    EXPECT_NEAR(r.center().y, 1660, 0.01f);
    Input::SetPointer(r.center(), true);
    engine.Step(1.0f / 60);
    Input::SetPointer(r.center(), false);
    engine.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1);

    // An inactive button counts as not found, the same as a name that does not exist.
    found->gameObject().SetActive(false);
    EXPECT_EQ(ui::Button::Find("restart"), nullptr);
    EXPECT_EQ(ui::Button::Find("missing"), nullptr);
}


// A list 1920 units tall over a viewport 1000 tall, a button on it. A tap clicks; a drag moves the
// list with the finger and clicks nothing; a flick flies on and slows to a stop; a pull past an
// end springs back; a press on the flying list stops it and clicks nothing.
TEST_F(EventSystemTest, AListFollowsTheFingerFliesOnAndClicksOnlyOnATap) {
    GameObject* viewportObject = GameObject::Create("viewport");
    viewportObject->transform().SetParent(&canvasObject->transform(), false);
    auto* viewport = viewportObject->AddComponent<RectTransform>();
    viewport->sizeDelta = {1080, 1000};
    viewportObject->AddComponent<ui::Image>();
    auto* list = viewportObject->AddComponent<ui::ScrollRect>();
    GameObject* contentObject = GameObject::Create("content");
    contentObject->transform().SetParent(&viewportObject->transform(), false);
    auto* content = contentObject->AddComponent<RectTransform>();
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
    content->sizeDelta = {1080, 1920};
    list->content = content;
    int clicks = 0;
    ui::Button* button = MakeButton(contentObject, "item", {0, -300}, &clicks);
    button->rectTransform()->anchorMin = button->rectTransform()->anchorMax = {0.5f, 1};
    EXPECT_FLOAT_EQ(list->range(), 920);
    // The button's centre in canvas points: the viewport's top is at y 500.
    const Vector2 item{0, 200};

    Tap(item, item);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(list->position(), 0);

    // A slow drag up by 300: the list follows, the press clicks nothing, and lifting a finger
    // held still throws nothing.
    Frame(item, true);
    for (int i = 1; i <= 30; ++i) Frame(item + Vector2(0, 10.0f * i), true);
    for (int i = 0; i < 20; ++i) Frame(item + Vector2(0, 300), true);
    Frame(item + Vector2(0, 300), false);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(list->position(), 300, 0.01);
    for (int i = 0; i < 30; ++i) Frame({0, -700}, false);
    EXPECT_NEAR(list->position(), 300, 1);

    // A flick up: it flies on past the finger's lift, slows and stops within the range.
    Frame({0, -200}, true);
    for (int i = 1; i <= 5; ++i) Frame({0, -200 + 40.0f * i}, true);
    Frame({0, 0}, false);
    const float lifted = list->position();
    EXPECT_GT(list->velocity(), 1000);
    for (int i = 0; i < 10; ++i) Frame({0, -700}, false);
    EXPECT_GT(list->position(), lifted + 100);
    for (int i = 0; i < 240; ++i) Frame({0, -700}, false);
    EXPECT_FLOAT_EQ(list->velocity(), 0);
    EXPECT_GE(list->position(), 0);
    EXPECT_LE(list->position(), list->range());

    // Pulled down past the top: less than the finger moves, then back to the top.
    list->SetPosition(0);
    Frame({0, 0}, true);
    for (int i = 1; i <= 20; ++i) Frame({0, -10.0f * i}, true);
    EXPECT_LT(list->position(), 0);
    EXPECT_GT(list->position(), -200 + 24);
    Frame({0, -200}, false);
    for (int i = 0; i < 120; ++i) Frame({0, -700}, false);
    EXPECT_FLOAT_EQ(list->position(), 0);

    // A flick, then a tap on the button while the list flies: it stops, and clicks nothing.
    Frame({0, -400}, true);
    for (int i = 1; i <= 5; ++i) Frame({0, -400 + 40.0f * i}, true);
    Frame({0, -200}, false);
    ASSERT_TRUE(list->moving());
    const float at = list->position();
    const Vector2 flying = item + Vector2(0, at);
    Tap(flying, flying);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(list->moving());
    Tap(item + Vector2(0, list->position()), item + Vector2(0, list->position()));
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace mt
