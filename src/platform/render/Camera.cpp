/*
 * Builds the view and projection matrices and maps between screen pixels and world space through
 * them. Every live camera sits in one shared list, from which main() chooses the one that
 * PointerRay uses for picking. The viewport rectangle is scaled by the current screen size on each
 * call, so nothing here needs updating after a resize.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace mt {
namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() { std::erase(Cameras(), this); }

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

// The first usable camera with isMain set wins at once; without one, the earliest created usable
// camera is returned, or null if there is none.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled() || c->destroyed()) continue;
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

// At least one pixel, so a tiny or empty viewport never makes aspect() or the screen mappings
// divide by zero.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(static_cast<float>(Screen::width()) * rect.z)); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(static_cast<float>(Screen::height()) * rect.w)); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4 Camera::ViewMatrix() const {
    // The camera looks down its +Z; view space looks down -Z, so flip Z.
    const Transform& t = transform();
    // Built from position and rotation only, so a scale on the camera's object does not distort
    // the view.
    const Matrix4 world = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize;
        // Half height 5 at an aspect of 2 gives a half width of 10.
        const float w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const float vx = rect.x * static_cast<float>(Screen::width());
    const float vy = rect.y * static_cast<float>(Screen::height());
    // Maps the viewport's pixels to -1..1: x = 600 in a viewport 800 wide that starts at 0 gives
    // 0.5.
    const float nx = (screen.x - vx) / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    const float ny = (screen.y - vy) / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    const Matrix4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vector4 nearP = inv * Vector4(nx, ny, -1, 1);
    Vector4 farP = inv * Vector4(nx, ny, 1, 1);
    // Unprojected points are homogeneous; dividing by w brings them back to world positions before
    // they are subtracted.
    nearP /= nearP.w;
    farP /= farP.w;
    Ray r;
    r.origin = Vector3(nearP);
    r.direction = glm::normalize(Vector3(farP) - Vector3(nearP));
    return r;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 view = ViewMatrix() * Vector4(world, 1);
    Vector4 clip = ProjectionMatrix() * view;
    // In perspective, w is zero for a point level with the camera, where no projection exists, so
    // the divide is skipped.
    if (clip.w != 0) clip /= clip.w;
    const float vx = rect.x * static_cast<float>(Screen::width());
    const float vy = rect.y * static_cast<float>(Screen::height());
    return {vx + (clip.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
            vy + (clip.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), -view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Ray r = ScreenPointToRay(Vector2(screen));
    if (orthographic) {
        // Along the view direction, measured from the camera plane.
        const Vector3 fwd = transform().forward();
        // The ray does not start in the camera plane, so the distance already covered is taken
        // off: an origin 0.3 ahead and a screen.z of 10 leave 9.7 to go.
        const float along = glm::dot(r.origin - transform().position(), fwd);
        return r.origin + fwd * (screen.z - along);
    }
    const float cosA = glm::dot(r.direction, transform().forward());
    // screen.z is depth along the view direction, and a slanted ray must travel further to reach
    // it: at 60 degrees off the axis the cosine is 0.5 and the distance doubles.
    return transform().position() + r.direction * (screen.z / (cosA != 0 ? cosA : 1.0f));
}

bool Camera::PointerRay(const Vector2& pointer, Ray& ray, float& reach, int& layers) {
    const Camera* camera = main();
    if (!camera) return false;
    // Only points inside the camera's viewport look through it.
    const float x0 = camera->rect.x * static_cast<float>(Screen::width());
    const float y0 = camera->rect.y * static_cast<float>(Screen::height());
    if (pointer.x < x0 || pointer.y < y0 || pointer.x > x0 + static_cast<float>(camera->pixelWidth()) ||
        pointer.y > y0 + static_cast<float>(camera->pixelHeight()))
        return false;
    ray = camera->ScreenPointToRay(pointer);
    // The ray starts on the near plane, not at the camera, so the near distance is taken off.
    reach = camera->farClipPlane - camera->nearClipPlane;
    layers = camera->cullingMask;
    return true;
}

}  // namespace mt
