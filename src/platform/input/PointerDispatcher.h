#pragma once
// Turns the pointer into collider messages each frame. One ray from the main camera through
// the pointer picks the nearest collider; OnMouseDown goes to it when the primary button goes
// down, OnMouseDrag to that pressed collider every later frame the button is held, OnMouseUp
// to it on release wherever the pointer is then. OnMouseEnter, OnMouseOver (every frame,
// including the frame of the enter) and OnMouseExit follow the hover whatever the button.
// Messages reach every enabled component on the collider's object. Create one after the Engine
// and destroy it before; it hooks itself into the engine's pointer-message stage.
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace mt {

class PointerDispatcher {
public:
    PointerDispatcher();
    ~PointerDispatcher();
    PointerDispatcher(const PointerDispatcher&) = delete;
    PointerDispatcher& operator=(const PointerDispatcher&) = delete;

    // Layers that can be picked, further limited by the camera's culling mask.
    int layerMask = Physics::kDefaultRaycastLayers;

    // One frame of messages (the hook calls this).
    void Dispatch();

    Collider* hovered() const { return _hovered.Get(); }
    Collider* pressed() const { return _pressed.Get(); }

private:
    Collider* Pick() const;
    void Press(const Ref<Collider>& hit);
    void Release();
    void Drag();
    void Hover(const Ref<Collider>& hit);

    Engine::HookId _hook = 0;
    Engine* _engine = nullptr;
    Ref<Collider> _hovered;
    Ref<Collider> _pressed;
};

}  // namespace mt
