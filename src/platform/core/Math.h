#pragma once
// Vector, quaternion and colour types shared by the whole engine.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace mt {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

// Euler degrees applied Z, then X, then Y (R = Ry * Rx * Rz).
Quaternion EulerToQuaternion(const Vector3& degrees);
// Inverse of EulerToQuaternion, each angle normalised into [0, 360).
Vector3 QuaternionToEuler(const Quaternion& q);
float NormalizeAngle(float degrees);
// Signed shortest difference b - a in (-180, 180].
float DeltaAngle(float a, float b);

}  // namespace mt
