/*
 * Each Dispatch makes at most one pick and then sends press, release or drag messages, with hover
 * messages last. The pressed and hovered colliders persist between frames as Refs, and each send
 * resolves its Ref afresh, so a collider destroyed by one message is skipped by the next.
 */
#include "platform/physics/PointerDispatcher.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/GameObjectMessage.h"

namespace mt {
namespace {

template <class Call>
void SendTo(const Ref<Collider>& target, Call&& call) {
    if (Collider* c = target.Get()) GameObjectMessage::Send(c->gameObject(), call);
}

}  // namespace

PointerDispatcher::PointerDispatcher(RaySource rays) : _rays(std::move(rays)), _engine(&Engine::Get()) {
    _hook = _engine->AddHook(FrameStage::PointerMessages, [this] { Dispatch(); });
}

PointerDispatcher::~PointerDispatcher() {
    // The engine may already be gone or be another instance, so the hook is removed only from the
    // engine that issued it.
    if (Engine::TryGet() == _engine) _engine->RemoveHook(_hook);
}

Collider* PointerDispatcher::Pick() const {
    Ray ray;
    float reach = 0;
    int layers = 0;
    if (!_rays || !_rays(Vector2(Input::mousePosition()), ray, reach, layers)) return nullptr;
    RaycastHit hit;
    // A layer must be set in both masks to be picked.
    if (!Physics::Raycast(ray, hit, reach, layerMask & layers)) return nullptr;
    return hit.collider;
}

void PointerDispatcher::Dispatch() {
    // Links, not pointers: any message may destroy the collider it reaches.
    // A press the interface took is not the board's: no pick, no press, until it is released.
    const bool claimed = Input::pointerClaimed();
    const Ref<Collider> hit(claimed ? nullptr : Pick());
    const bool down = Input::GetMouseButtonDown(0) && !claimed;
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);
    // With the button down at the end of the frame, the release came first. A click that starts
    // and ends within one frame has held false, so it goes to the else branch and is pressed
    // before it is released.
    if (down && up && held) {
        // Released and pressed again since the last frame.
        Release();
        Press(hit);
    } else {
        if (down) Press(hit);
        if (up) Release();
        else if (held && !down) Drag();
    }
    Hover(hit);
}

void PointerDispatcher::Press(const Ref<Collider>& hit) {
    _pressed = hit;
    SendTo(hit, [](Component& c) { c.OnMouseDown(); });
}

void PointerDispatcher::Release() {
    const Ref<Collider> released = _pressed;
    // Cleared before the message goes out, so pressed() is already null inside OnMouseUp.
    _pressed.Reset();
    SendTo(released, [](Component& c) { c.OnMouseUp(); });
}

void PointerDispatcher::Drag() {
    SendTo(_pressed, [](Component& c) { c.OnMouseDrag(); });
}

void PointerDispatcher::Hover(const Ref<Collider>& hit) {
    const Ref<Collider> previous = _hovered;
    if (hit == previous) {
        SendTo(hit, [](Component& c) { c.OnMouseOver(); });
        return;
    }
    // Stored before any message, so handlers that ask hovered() see the new collider, even in
    // OnMouseExit.
    _hovered = hit;
    SendTo(previous, [](Component& c) { c.OnMouseExit(); });
    SendTo(hit, [](Component& c) { c.OnMouseEnter(); });
    SendTo(hit, [](Component& c) { c.OnMouseOver(); });
}

}  // namespace mt
