#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace mt {
namespace {

struct PointerState {
    Vector2 position{0, 0};
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
    // Frame the edges belong to: the one that runs after the SetPointer calls.
    uint64_t edgeFrame = 0;
};

PointerState g_pointer;
bool g_claimed = false;

// The frame that the next Engine::Step will run, or 0 without an engine.
uint64_t UpcomingFrame() {
    const Engine* e = Engine::TryGet();
    return e ? e->frameCount() + 1 : 0;
}

// Edges count only during the frame they were fed for; without an engine they stay until
// the next SetPointer.
bool EdgesCurrent() {
    const Engine* e = Engine::TryGet();
    return !e || e->frameCount() == g_pointer.edgeFrame || g_pointer.edgeFrame == 0;
}

}  // namespace

void Input::SetPointer(Vector2 position, bool primaryDown) {
    const uint64_t frame = UpcomingFrame();
    if (frame == 0 || frame != g_pointer.edgeFrame) {
        g_pointer.wentDown = false;
        g_pointer.wentUp = false;
        g_pointer.edgeFrame = frame;
    }
    if (primaryDown && !g_pointer.held) g_pointer.wentDown = true;
    if (!primaryDown && g_pointer.held) g_pointer.wentUp = true;
    g_pointer.held = primaryDown;
    g_pointer.position = position;
}

Vector3 Input::mousePosition() { return {g_pointer.position.x, g_pointer.position.y, 0.0f}; }

bool Input::GetMouseButton(int button) { return button == 0 && g_pointer.held; }

bool Input::GetMouseButtonDown(int button) { return button == 0 && g_pointer.wentDown && EdgesCurrent(); }

bool Input::GetMouseButtonUp(int button) { return button == 0 && g_pointer.wentUp && EdgesCurrent(); }

void Input::SetPointerClaimed(bool claimed) { g_claimed = claimed; }

bool Input::pointerClaimed() { return g_claimed; }

void Input::Reset() {
    g_pointer = PointerState{};
    g_claimed = false;
}

}  // namespace mt
