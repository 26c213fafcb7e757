#pragma once
// A camera component: perspective (vertical field of view) or orthographic (half height), with
// a culling mask by layer and a draw order. Screen points are in pixels, bottom-left origin.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ray.h"

namespace mt {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The camera marked main; else the first enabled one.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    bool orthographic = false;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = ~0;  // layers drawn
    float depth = 0;       // lower draws first
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool isMain = false;
    // Normalised viewport rectangle (x, y, width, height).
    Vector4 rect{0, 0, 1, 1};

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Ray ScreenPointToRay(const Vector2& screen) const;
    // The picking ray of the main camera under a pointer (pixels, bottom-left origin): how far
    // it reaches (near to far plane) and the layers the camera sees. False without a main
    // camera or outside its viewport. Handed to the physics' PointerDispatcher by the app.
    static bool PointerRay(const Vector2& pointer, Ray& ray, float& reach, int& layers);
    // x, y in pixels (bottom-left origin), z the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
};

}  // namespace mt
