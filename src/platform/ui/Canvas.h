#pragma once
// Root of an interface: lays out its RectTransform children in canvas units. On screen the
// canvas is scaled from a reference resolution (1080 x 1920 portrait), so a layout made for
// that screen keeps its proportions on others.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace mt {

class Camera;

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // over everything, after every camera
    ScreenSpaceCamera,   // on a plane planeDistance in front of worldCamera, drawn by it when
                         // its culling mask has the canvas object's layer
    WorldSpace,          // placed by the object's transform; one canvas unit = one local unit
};

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 10.0f;
    // Canvases draw in this order; ties keep creation order.
    int sortingOrder = 0;
    Vector2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height; values between blend the two (logarithmically).
    float matchWidthOrHeight = 0.5f;
    // World-space canvases take their size from here.
    Vector2 worldSize{1080, 1920};

    // Screen pixels per canvas unit (screen-space modes).
    float scaleFactor() const;
    // Size of the canvas in canvas units.
    Vector2 size() const;
    // From canvas units (origin at the canvas centre) to screen pixels, bottom-left origin.
    // Valid for every mode; for camera and world canvases it projects through the camera.
    Vector2 CanvasToScreen(const Vector2& canvasPoint) const;
    // From canvas units to world space (camera and world canvases).
    Matrix4 CanvasToWorldMatrix() const;
    // The camera that draws this canvas (null for an overlay).
    Camera* drawingCamera() const;

    static const std::vector<Canvas*>& all();
};

}  // namespace mt
