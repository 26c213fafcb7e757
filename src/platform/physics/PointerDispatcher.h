#pragma once
// Turns the pointer into collider messages each frame. One ray through the pointer, from the
// ray source it is given (the app gives the main camera's, Camera::PointerRay), picks the
// nearest collider; OnMouseDown goes to it when the primary button goes
// down, OnMouseDrag to that pressed collider every later frame the button is held, OnMouseUp
// to it on release wherever the pointer is then. OnMouseEnter, OnMouseOver (every frame,
// including the frame of the enter) and OnMouseExit follow the hover whatever the button.
// Messages reach every enabled component on the collider's object. Create one after the Engine
// and destroy it before; it hooks itself into the engine's pointer-message stage.
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace mt {

class PointerDispatcher {
public:
    // The ray under a pointer (pixels, bottom-left origin), how far it reaches and the layers it
    // may pick; false when the pointer looks through no camera.
    using RaySource = std::function<bool(const Vector2& pointer, Ray& ray, float& reach, int& layers)>;

    explicit PointerDispatcher(RaySource rays);
    ~PointerDispatcher();
    PointerDispatcher(const PointerDispatcher&) = delete;
    PointerDispatcher& operator=(const PointerDispatcher&) = delete;

    // Layers that can be picked, further limited by the ray source's layers.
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

    RaySource _rays;
    Engine::HookId _hook = 0;
    Engine* _engine = nullptr;
    Ref<Collider> _hovered;
    Ref<Collider> _pressed;
};

}  // namespace mt
