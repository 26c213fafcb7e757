#pragma once
// Holds a world object on an interface element of a camera-drawn canvas: the object sits on the
// element's pivot, a little in front of the canvas plane, turned to the camera and sized with the
// element (so it follows the element's moves, pulses and hiding). One world unit of the object
// spans `size` canvas units. The object should be a root object on a layer only the canvas's
// camera draws; it is switched on and off with the element.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace mt {

class CanvasAttachment : public Component {
public:
    Ref<GameObject> target;
    float size = 100;     // canvas units per world unit of the target
    float distance = 2;   // world units from the canvas plane toward the camera

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Place(); }
    void Place();
};

}  // namespace mt
