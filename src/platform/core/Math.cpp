#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace mt {

Quaternion EulerToQuaternion(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

Vector3 QuaternionToEuler(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row]. With R = Ry Rx Rz, R(1,2) = -sin(x).
    const float m12 = m[2][1];
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);  // R(0,2), R(2,2)
        z = std::atan2(m[0][1], m[1][1]);  // R(1,0), R(1,1)
    } else {
        // Gimbal lock: put the whole turn into y.
        z = 0;
        y = std::atan2(-m[0][2], m[0][0]);  // -R(2,0), R(0,0)
    }
    return {NormalizeAngle(x * kRad2Deg), NormalizeAngle(y * kRad2Deg), NormalizeAngle(z * kRad2Deg)};
}

}  // namespace mt
