/*
 * Switches a world object on and off with an interface element and, after each frame's updates,
 * copies the element's place, turn and scale onto it through the canvas's world matrix.
 */
#include "platform/ui/CanvasAttachment.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace mt {

void CanvasAttachment::OnEnable() {
    if (GameObject* t = target.Get()) t->SetActive(true);
    Place();
}

void CanvasAttachment::OnDisable() {
    if (GameObject* t = target.Get()) t->SetActive(false);
}

void CanvasAttachment::Place() {
    GameObject* t = target.Get();
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    const Camera* camera = canvas ? canvas->drawingCamera() : nullptr;
    // An overlay canvas has no camera, so the object stays where it was.
    if (!t || !camera) return;
    const Matrix4 m = canvas->CanvasToWorldMatrix() * rt->LocalToCanvasMatrix();
    const Vector3 x(m[0]), y(m[1]);
    const float unit = glm::length(x);
    // An element scaled to nothing has no direction to normalize.
    if (unit <= 0) return;
    const Vector3 pivot(m[3]);
    t->transform().SetPosition(pivot - camera->transform().forward() * distance);
    // The element's own turn (a punch rotation, say) turns the object too.
    const Vector3 right = x / unit;
    const Vector3 up = glm::normalize(y);
    t->transform().SetRotation(glm::quat_cast(glm::mat3(right, up, glm::cross(right, up))));
    // With unit 0.005 and size 100 the scale is 0.5 on all axes, taken from the element's x axis.
    t->transform().SetLocalScale(Vector3(unit * size));
}

}  // namespace mt
