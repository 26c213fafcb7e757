/*
 * Moves a simulated pointer over box colliders, one engine frame at a time, and compares the exact
 * sequence of mouse messages their objects receive. Recorder components append tagged messages to
 * a shared log, and Frame clears that log, sets the pointer, steps the engine and returns the
 * result. No test asks the dispatcher to dispatch: it hooks itself into the engine step, so an
 * Engine must exist before it. Input and Screen outlive a test, so the fixture resets them on both
 * sides.
 */
#include "platform/physics/PointerDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/core/Screen.h"

namespace mt {
namespace {

using Log = std::vector<std::string>;

// Holds a plain pointer to a log it doesn't own. Recorders that share one log show the order of
// delivery between objects, and the tag tells them apart.
class Recorder : public Component {
public:
    Recorder(Log* log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    void OnMouseDown() override { Add("Down"); }
    void OnMouseUp() override { Add("Up"); }
    void OnMouseDrag() override { Add("Drag"); }
    void OnMouseEnter() override { Add("Enter"); }
    void OnMouseOver() override { Add("Over"); }
    void OnMouseExit() override { Add("Exit"); }

private:
    void Add(const char* what) { _log->push_back(_tag + ":" + what); }
    Log* _log;
    std::string _tag;
};

// Destroys its own object when pressed.
class SelfDestructOnDown : public Component {
public:
    // DestroyImmediate removes the object while the dispatcher is still delivering this frame's
    // messages; Destroy would wait for the frame's end.
    void OnMouseDown() override { GameObject::DestroyImmediate(&gameObject()); }
};

// A 1000 x 1000 screen looking down +Z through an orthographic camera of size 5: pixel
// (x, y) looks at world ((x - 500) / 100, (y - 500) / 100).
class PointerDispatcherTest : public ::testing::Test {
public:
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(1000, 1000);
        GameObject* cam = GameObject::Create("camera");
        // Cells at z = 0 then have their front faces 9.5 units away, which the far plane rows
        // count on.
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        // The size is half the view's height: 10 world units over 1000 pixels, so 100 pixels a
        // unit.
        camera->orthographicSize = 5;
        a = Cell("A", {-2, 0, 0});
        b = Cell("B", {2, 0, 0});
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(1080, 1920);
    }
    GameObject* Cell(const char* name, Vector3 position) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>();
        o->AddComponent<Recorder>(&log, name);
        return o;
    }
    // The inverse of the mapping above: world (-2, 0) gives pixel (300, 500). It drops z, so it
    // holds only for the orthographic camera with the full-screen viewport.
    static Vector2 Pixel(Vector3 world) { return {500 + world.x * 100, 500 + world.y * 100}; }
    // One driver frame; returns the messages it produced.
    Log Frame(Vector2 pixel, bool held) {
        log.clear();
        // The pointer must be set before the step, because the messages are sent during it.
        Input::SetPointer(pixel, held);
        engine.Step(1.0f / 60);
        return log;
    }

    Engine engine;
    // Declared after the engine, so it is built later and destroyed earlier, and its hook goes
    // while the engine still lives.
    PointerDispatcher dispatcher{Camera::PointerRay};
    Camera* camera = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    Log log;
    const Vector2 overA = Pixel({-2, 0, 0});
    const Vector2 overB = Pixel({2, 0, 0});
    const Vector2 overNothing = Pixel({0, 3, 0});
};

TEST_F(PointerDispatcherTest, HoverWithoutTheButtonEntersOversAndExits) {
    EXPECT_EQ(Frame(overNothing, false), Log{});
    EXPECT_EQ(Frame(overA, false), (Log{"A:Enter", "A:Over"}));
    EXPECT_EQ(Frame(overA, false), (Log{"A:Over"}));
    // On a move between colliders the old one hears Exit before the new one hears Enter, and Over
    // follows Enter in the same frame.
    EXPECT_EQ(Frame(overB, false), (Log{"A:Exit", "B:Enter", "B:Over"}));
    EXPECT_EQ(Frame(overNothing, false), (Log{"B:Exit"}));
    EXPECT_EQ(Frame(overNothing, false), Log{});
}

TEST_F(PointerDispatcherTest, PressedColliderKeepsDragAndUpAfterThePointerLeaves) {
    // Down comes before the hover messages of the same frame.
    EXPECT_EQ(Frame(overA, true), (Log{"A:Down", "A:Enter", "A:Over"}));
    // Drag starts on the frame after the press and comes even when the pointer has not moved.
    EXPECT_EQ(Frame(overA, true), (Log{"A:Drag", "A:Over"}));
    EXPECT_EQ(Frame(overB, true), (Log{"A:Drag", "A:Exit", "B:Enter", "B:Over"}));
    EXPECT_EQ(Frame(overNothing, true), (Log{"A:Drag", "B:Exit"}));
    EXPECT_EQ(Frame(overB, true), (Log{"A:Drag", "B:Enter", "B:Over"}));
    // The press belongs to A, so A gets Up although the pointer is over B; B never saw a Down and
    // gets only hover messages.
    EXPECT_EQ(Frame(overB, false), (Log{"A:Up", "B:Over"}));
    EXPECT_EQ(Frame(overB, false), (Log{"B:Over"}));
    EXPECT_EQ(dispatcher.pressed(), nullptr);
}

TEST_F(PointerDispatcherTest, SlidingOntoAColliderWithTheButtonHeldOnlyHovers) {
    // The press begins over nothing, so no collider owns it: A gets no Drag later and no Up on
    // release.
    EXPECT_EQ(Frame(overNothing, true), Log{});
    EXPECT_EQ(Frame(overA, true), (Log{"A:Enter", "A:Over"}));
    EXPECT_EQ(Frame(overA, true), (Log{"A:Over"}));
    EXPECT_EQ(Frame(overA, false), (Log{"A:Over"}));
}

TEST_F(PointerDispatcherTest, TapInsideOneFrameSendsDownThenUp) {
    log.clear();
    // Two pointer changes before one step. Frame can't do this, since it sets a single state, and
    // the final state alone, released as before, would hide the tap.
    Input::SetPointer(overA, true);
    Input::SetPointer(overA, false);
    engine.Step(1.0f / 60);
    EXPECT_EQ(log, (Log{"A:Down", "A:Up", "A:Enter", "A:Over"}));
}

TEST_F(PointerDispatcherTest, ReleaseAndPressInsideOneFrameEndsTheOldPress) {
    Frame(overA, true);
    log.clear();
    // The button is held before and after this frame, so only the recorded release and press show
    // that the press changed hands.
    Input::SetPointer(overB, false);
    Input::SetPointer(overB, true);
    engine.Step(1.0f / 60);
    // The frame that ends the old press sends it Up without a Drag first, and hover messages come
    // last.
    EXPECT_EQ(log, (Log{"A:Up", "B:Down", "A:Exit", "B:Enter", "B:Over"}));
    EXPECT_EQ(dispatcher.pressed(), b->GetComponent<BoxCollider>());
}

TEST_F(PointerDispatcherTest, ColliderDestroyedWhileHoveredAndPressed) {
    Frame(overA, true);
    // Queued before the step, so A still gets its Drag and Over in the next frame, and both links
    // are null after it.
    GameObject::Destroy(a);  // gone at the end of this frame
    EXPECT_EQ(Frame(overA, true), (Log{"A:Drag", "A:Over"}));
    EXPECT_EQ(dispatcher.pressed(), nullptr);
    EXPECT_EQ(dispatcher.hovered(), nullptr);
    // The destroyed A gets no Exit. The button is still held from the old press, so B is only
    // hovered and its release sends no Up.
    EXPECT_EQ(Frame(overB, true), (Log{"B:Enter", "B:Over"}));
    EXPECT_EQ(Frame(overB, false), (Log{"B:Over"}));
}

TEST_F(PointerDispatcherTest, ColliderThatDestroysItselfOnDownGetsNoMoreMessages) {
    a->AddComponent<SelfDestructOnDown>();
    // Enter and Over would follow Down in this frame, but the object is gone by then.
    EXPECT_EQ(Frame(overA, true), (Log{"A:Down"}));
    EXPECT_EQ(Frame(overA, true), Log{});
    EXPECT_EQ(Frame(overA, false), Log{});
}

TEST_F(PointerDispatcherTest, MessagesReachEveryEnabledComponentOfTheColliderObject) {
    Log second;
    a->AddComponent<Recorder>(&second, "A2");
    // Writes to the same log as A2, so a message to the disabled component would show up in the
    // comparison below.
    a->AddComponent<Recorder>(&second, "off")->SetEnabled(false);
    // A child's collider speaks to the child, not to the parent.
    GameObject* child = GameObject::Create("child");
    // Keeps the child's local values, so it ends at world (2, 2, 0), clear of B's own box.
    child->transform().SetParent(&b->transform(), false);
    child->transform().SetLocalPosition({0, 2, 0});
    child->AddComponent<BoxCollider>();
    child->AddComponent<Recorder>(&log, "child");

    EXPECT_EQ(Frame(overA, true), (Log{"A:Down", "A:Enter", "A:Over"}));
    EXPECT_EQ(second, (Log{"A2:Down", "A2:Enter", "A2:Over"}));
    EXPECT_EQ(Frame(Pixel({2, 2, 0}), false), (Log{"A:Up", "A:Exit", "child:Enter", "child:Over"}));
}

TEST_F(PointerDispatcherTest, PickSkipsDisabledCollidersMaskedLayersAndCulledLayers) {
    // On the same line of sight as A, with its front face 12.5 units from the camera, so skipping
    // A uncovers C.
    Cell("C", {-2, 0, 3});  // right behind A
    struct Row {
        const char* what;
        void (*change)(PointerDispatcherTest&);
        const char* expected;
    };
    const Row rows[] = {
        {"nearest", [](PointerDispatcherTest&) {}, "A"},
        {"disabled collider", [](PointerDispatcherTest& t) { t.a->GetComponent<BoxCollider>()->SetEnabled(false); },
         "C"},
        {"layer outside the mask",
         [](PointerDispatcherTest& t) {
             t.a->SetLayer(9);
             t.dispatcher.layerMask = ~LayerMask::Of(9);
         },
         "C"},
        {"layer the camera does not draw",
         [](PointerDispatcherTest& t) {
             t.a->SetLayer(9);
             t.camera->cullingMask = ~LayerMask::Of(9);
         },
         "C"},
        {"beyond the far plane", [](PointerDispatcherTest& t) { t.camera->farClipPlane = 11; }, "A"},
        {"everything beyond the far plane", [](PointerDispatcherTest& t) { t.camera->farClipPlane = 9; }, "none"},
    };
    // All rows share one scene, so everything a row may change is put back first. The frame over
    // nothing then clears the hover, and the next frame has to pick anew.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        a->GetComponent<BoxCollider>()->SetEnabled(true);
        a->SetLayer(0);
        dispatcher.layerMask = Physics::kDefaultRaycastLayers;
        camera->cullingMask = LayerMask::kEverything;
        camera->farClipPlane = 1000;
        Frame(overNothing, false);
        r.change(*this);
        Frame(overA, false);
        const Collider* hovered = dispatcher.hovered();
        EXPECT_EQ(hovered ? hovered->gameObject().name() : "none", r.expected);
    }
}

TEST_F(PointerDispatcherTest, NoCameraOrPointerOutsideTheViewportPicksNothing) {
    // The scale stays at 100 pixels a unit, so A is found at pixel 250 - 200 = 50.
    camera->rect = {0, 0, 0.5f, 1};  // left half of the screen only
    // The camera's centre is now at pixel (250, 500); A at world x = -2 is 2 units left.
    EXPECT_EQ(Frame({50, 500}, false), (Log{"A:Enter", "A:Over"}));
    EXPECT_EQ(Frame({750, 500}, false), (Log{"A:Exit"}));
    // With no active camera the press finds no collider, so neither Down nor a later Up is sent.
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Frame({50, 500}, true), Log{});
    EXPECT_EQ(Frame({50, 500}, false), Log{});
}

TEST_F(PointerDispatcherTest, PerspectiveCameraPicksThroughTheCorners) {
    camera->orthographic = false;
    camera->fieldOfView = 90;  // at distance 10 the view spans -10..10: 50 pixels a unit
    // Covers 9 to 10 on both axes, just inside the view's edge at 10, so pixel 999 still strikes
    // it.
    Cell("corner", {9.5f, 9.5f, 0});
    EXPECT_EQ(Frame({999, 999}, false), (Log{"corner:Enter", "corner:Over"}));
    EXPECT_EQ(Frame({400, 500}, false), (Log{"corner:Exit", "A:Enter", "A:Over"}));
    EXPECT_EQ(Frame({1, 1}, false), (Log{"A:Exit"}));
}

TEST_F(PointerDispatcherTest, DispatcherRemovesItsHookWhenDestroyed) {
    {
        PointerDispatcher second{Camera::PointerRay};
        // Each dispatcher keeps its own hover state, so A is entered twice. Once the second is
        // gone, the first goes on with a single Over.
        EXPECT_EQ(Frame(overA, false), (Log{"A:Enter", "A:Over", "A:Enter", "A:Over"}));
    }
    EXPECT_EQ(Frame(overA, false), (Log{"A:Over"}));
}

}  // namespace
}  // namespace mt
