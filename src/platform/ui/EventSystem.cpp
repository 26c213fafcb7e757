/*
 * Turns the pointer's state into presses, list drags and button clicks once per frame, from an
 * engine hook. Press finds the topmost graphic under the pointer and remembers the button and list
 * above it; FollowDrag may then hand the press to the list, which drops the button; Release ends
 * the drag or clicks the button. The result is published through the pointer claim, which stays
 * set while a taken press is held.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace mt::ui {
namespace {

bool Catches(const Graphic& g, const Vector2& screen) {
    if (!g.enabled() || g.destroyed() || !g.raycastTarget || g.color.a <= 0.0f) return false;
    const RectTransform* rt = g.rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

// Depth first in drawing order: whatever is found last is drawn on top.
void Visit(const Transform& t, const Vector2& screen, Graphic*& top) {
    // An inactive object hides its whole subtree, while a graphic that catches nothing is skipped
    // alone and its children are still tried.
    const GameObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    if (Graphic* g = o.GetComponent<Graphic>(); g && Catches(*g, screen)) top = g;
    for (const Transform* child : t.children()) Visit(*child, screen, top);
}

bool OnScreen(const Vector2& p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::width()) && p.y <= static_cast<float>(Screen::height());
}

// Nested canvases are left out because the walk from their root already reaches them. The search
// starts at the parent so the canvas does not find itself.
bool IsRootCanvas(const Canvas& c) {
    const Transform* parent = c.transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

// Overlays draw after every camera; then sorting order; ties keep creation order.
bool DrawsAfter(const Canvas& a, int aIndex, const Canvas& b, int bIndex) {
    const bool aOverlay = a.renderMode == CanvasRenderMode::ScreenSpaceOverlay;
    const bool bOverlay = b.renderMode == CanvasRenderMode::ScreenSpaceOverlay;
    // An overlay with sorting order 0 therefore beats a camera canvas with order 5.
    if (aOverlay != bOverlay) return aOverlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return aIndex > bIndex;
}

}  // namespace

EventSystem::EventSystem() : _engine(&Engine::Get()) {
    _hook = _engine->AddHook(FrameStage::Interface, [this] { Process(); });
}

EventSystem::~EventSystem() {
    // The hook captures this object, so it has to go first; the engine is touched only if it is
    // still the current one.
    if (Engine::TryGet() == _engine) _engine->RemoveHook(_hook);
    if (Button* b = _pressed.Get()) b->SetPressedLook(false);
    Input::SetPointerClaimed(false);
}

Graphic* EventSystem::RaycastAt(const Vector2& screen) {
    Graphic* best = nullptr;
    const Canvas* bestCanvas = nullptr;
    int bestIndex = -1;
    const auto& canvases = Canvas::all();
    for (size_t i = 0; i < canvases.size(); ++i) {
        const Canvas& c = *canvases[i];
        if (!c.isActiveAndEnabled() || c.destroyed() || !IsRootCanvas(c)) continue;
        Graphic* top = nullptr;
        Visit(c.transform(), screen, top);
        const int index = static_cast<int>(i);
        if (top && (!bestCanvas || DrawsAfter(c, index, *bestCanvas, bestIndex))) {
            best = top;
            bestCanvas = &c;
            bestIndex = index;
        }
    }
    return best;
}

void EventSystem::Process() {
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);
    const Vector3 pointer = Input::mousePosition();
    const Vector2 screen(pointer.x, pointer.y);
    bool tookPress = false;
    // The old press must end first, or Press would overwrite its button and list before they were
    // released.
    if (down && up && held) {
        // Released and pressed again since the last frame.
        Release(screen);
        tookPress = Press(screen);
    } else {
        if (down) tookPress = Press(screen);
        if (up) Release(screen);
    }
    if (_holding) FollowDrag(screen);
    if (_holding) ShowPressed(screen);
    // A press taken and released within one frame is still not the board's.
    Input::SetPointerClaimed(_holding || tookPress);
}

bool EventSystem::Press(const Vector2& screen) {
    // Nothing off the screen can be touched, whatever lies there.
    if (!OnScreen(screen)) return false;
    Graphic* hit = RaycastAt(screen);
    if (!hit) return false;
    _holding = true;
    Button* button = hit->gameObject().GetComponentInParent<Button>();
    // With no clickable button the press is still held, so nothing beneath receives it.
    _pressed = button && button->CanClick() ? button : nullptr;
    ScrollRect* scroll = hit->gameObject().GetComponentInParent<ScrollRect>();
    _scroll = scroll;
    _pressAt = screen;
    _dragging = false;
    if (scroll) {
        // A press on a flying list catches it; it clicks nothing.
        if (scroll->moving()) _pressed.Reset();
        // Zeroes the list's speed, so moving() has to be asked before this.
        scroll->OnPress();
    }
    return true;
}

void EventSystem::FollowDrag(const Vector2& screen) {
    ScrollRect* scroll = _scroll.Get();
    if (!scroll) return;
    if (!_dragging) {
        // With a threshold of 24 units and a canvas scale of 0.5, the drag starts at 12 pixels.
        if (glm::length(screen - _pressAt) < scroll->ThresholdPixels()) return;
        _dragging = true;
        if (Button* b = _pressed.Get()) b->SetPressedLook(false);
        _pressed.Reset();
        // Starting from the press point lets the Drag below cover the whole distance moved,
        // threshold included.
        scroll->BeginDrag(_pressAt);
    }
    scroll->Drag(screen);
}

void EventSystem::Release(const Vector2& screen) {
    if (!_holding) return;
    _holding = false;
    if (ScrollRect* scroll = _scroll.Get(); scroll && _dragging) {
        // Applies this frame's last movement, since FollowDrag no longer runs once the hold has
        // ended.
        scroll->Drag(screen);
        scroll->EndDrag();
    }
    _scroll.Reset();
    _dragging = false;
    // The state is cleared before Click, so onClick handlers already see no held press or pressed
    // button.
    const Ref<Button> pressed = _pressed;
    _pressed.Reset();
    Button* b = pressed.Get();
    if (!b) return;
    b->SetPressedLook(false);
    const RectTransform* rt = b->rectTransform();
    if (rt && rt->ContainsScreenPoint(screen)) b->Click();
}

void EventSystem::ShowPressed(const Vector2& screen) {
    Button* b = _pressed.Get();
    if (!b) return;
    // "Over" is judged against the resting place, not the sunk one.
    b->SetPressedLook(false);
    const RectTransform* rt = b->rectTransform();
    b->SetPressedLook(rt && rt->ContainsScreenPoint(screen) && b->CanClick());
}

}  // namespace mt::ui
