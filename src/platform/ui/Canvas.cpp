/*
 * Registers the live canvases and converts canvas units to screen pixels or world space.
 * Screen-space sizes derive from scaleFactor, and the world matrix in turn uses size to fit the
 * canvas to the camera's view. drawingCamera decides which path a conversion takes: a null camera
 * means plain pixel scaling.
 */
#include "platform/ui/Canvas.h"

#include "platform/ui/CanvasDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/core/Screen.h"

namespace mt {
namespace {
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

Canvas::Canvas() {
    Canvases().push_back(this);
    // The renderer draws the interface through this seam.
    if (!InterfaceDrawing::current()) InterfaceDrawing::Use(&CanvasDrawing::Get());
}
Canvas::~Canvas() { std::erase(Canvases(), this); }
const std::vector<Canvas*>& Canvas::all() { return Canvases(); }

// A camera canvas without a worldCamera gets null and is then placed like an overlay, while a
// world canvas falls back to the main camera.
Camera* Canvas::drawingCamera() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.Get()) return c;
    return renderMode == CanvasRenderMode::WorldSpace ? Camera::main() : nullptr;
}

// Blending logarithms makes opposite ratios cancel: at twice the reference width and half its
// height, with a match of 0.5, the logs 1 and -1 give scale 1, where a plain average would give
// 1.25.
float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logScale = std::log2(w / rw) * (1 - m) + std::log2(h / rh) * m;
    return std::exp2(logScale);
}

Vector2 Canvas::size() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return worldSize;
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Matrix4 Canvas::CanvasToWorldMatrix() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return transform().LocalToWorldMatrix();
    const Camera* cam = drawingCamera();
    if (!cam) return Matrix4(1.0f);
    // World units per canvas unit at the plane: the visible height there over the canvas height.
    const float visibleHeight = cam->orthographic ? cam->orthographicSize * 2
                                                  : 2 * planeDistance * std::tan(cam->fieldOfView * kDeg2Rad * 0.5f);
    // With an orthographicSize of 5 and a canvas 2000 units high, one unit is 10 / 2000 = 0.005
    // world units.
    const float unit = visibleHeight / std::max(1e-6f, size().y);
    const Transform& t = cam->transform();
    // Read from right to left: scale, push out along the camera's z axis, turn, then move. The
    // camera's own scale is left out.
    return glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
           glm::translate(Matrix4(1.0f), Vector3(0, 0, planeDistance)) * glm::scale(Matrix4(1.0f), Vector3(unit, unit, unit));
}

Vector2 Canvas::CanvasToScreen(const Vector2& p) const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay || !drawingCamera()) {
        const Vector2 s = size();
        // Adding half the size moves the origin from the centre to the bottom left corner before
        // scaling to pixels.
        return (p + s * 0.5f) * scaleFactor();
    }
    const Vector3 world = Vector3(CanvasToWorldMatrix() * Vector4(p, 0, 1));
    return Vector2(drawingCamera()->WorldToScreenPoint(world));
}

}  // namespace mt
