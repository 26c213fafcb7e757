#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"

namespace mt {

Bounds BoxCollider::bounds() const {
    const Matrix4 m = transform().LocalToWorldMatrix();
    const Vector3 half = glm::abs(size) * 0.5f;
    const glm::mat3 abs3(glm::abs(Vector3(m[0])), glm::abs(Vector3(m[1])), glm::abs(Vector3(m[2])));
    return {Vector3(m * Vector4(center, 1.0f)), abs3 * half};
}

bool BoxCollider::CastUnitRay(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Matrix4 toWorld = transform().LocalToWorldMatrix();
    // A box flattened by a zero scale has no inverse placement; nothing can be hit.
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return false;
    const Matrix4 toLocal = glm::inverse(toWorld);
    // Local direction is not unit, so t along it is the world distance along the ray.
    const Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1.0f));
    const Vector3 d = Vector3(toLocal * Vector4(ray.direction, 0.0f));
    const Vector3 half = glm::abs(size) * 0.5f;
    const Vector3 lo = center - half;
    const Vector3 hi = center + half;

    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float t1 = (lo[a] - o[a]) / d[a];
        float t2 = (hi[a] - o[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = a;
            enterSign = d[a] > 0 ? -1.0f : 1.0f;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;

    Vector3 localNormal(0);
    localNormal[enterAxis] = enterSign;
    // Normals go through the inverse transpose so non-uniform scale keeps them perpendicular.
    const Vector3 n = glm::transpose(glm::mat3(toLocal)) * localNormal;
    hit.point = ray.GetPoint(tEnter);
    hit.normal = glm::normalize(n);
    hit.distance = tEnter;
    hit.collider = const_cast<BoxCollider*>(this);
    return true;
}

}  // namespace mt
