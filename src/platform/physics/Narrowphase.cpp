/*
 * Decides whether two spheres or oriented boxes touch and, if so, gives a normal, a depth and one
 * contact point. Collide picks the test by kind and flips the normal when it had to swap the
 * arguments, so the normal points from b towards a. Gaps up to the contact margin still count, so
 * the depth can be slightly negative. On a false result the output is left untouched.
 */
#include "platform/physics/Narrowphase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mt {
namespace {

// Half the box's extent along a unit axis. An unrotated box with half sizes of 1 has a radius of
// 0.6 + 0.8 = 1.4 along (0.6, 0.8, 0).
float ProjectedRadius(const WorldShape& box, const Vector3& axis) {
    return box.half.x * std::abs(glm::dot(box.axis[0], axis)) + box.half.y * std::abs(glm::dot(box.axis[1], axis)) +
           box.half.z * std::abs(glm::dot(box.axis[2], axis));
}

// Corner of the box furthest along dir.
Vector3 Support(const WorldShape& box, const Vector3& dir) {
    Vector3 p = box.center;
    for (int i = 0; i < 3; ++i) p += box.axis[i] * (glm::dot(box.axis[i], dir) >= 0 ? box.half[i] : -box.half[i]);
    return p;
}

}  // namespace

bool Narrowphase::Collide(const WorldShape& a, const WorldShape& b, ShapeContact& out) {
    using K = WorldShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b, out);
    if (a.kind == K::Sphere) return SphereBox(a, b, out);
    if (b.kind == K::Sphere) {
        if (!SphereBox(b, a, out)) return false;
        out.normal = -out.normal;
        return true;
    }
    return BoxBox(a, b, out);
}

bool Narrowphase::SphereSphere(const WorldShape& a, const WorldShape& b, ShapeContact& out) {
    const Vector3 d = a.center - b.center;
    const float dist = glm::length(d);
    const float depth = a.radius + b.radius - dist;
    if (depth < -kContactMargin) return false;
    // Coinciding centres give no direction and would divide by zero, so up is used.
    out.normal = dist > 1e-6f ? d / dist : Vector3(0, 1, 0);
    out.depth = depth;
    out.point = b.center + out.normal * b.radius;
    return true;
}

bool Narrowphase::SphereBox(const WorldShape& sphere, const WorldShape& box, ShapeContact& out) {
    const Vector3 rel = sphere.center - box.center;
    Vector3 local;
    Vector3 closest = box.center;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        local[i] = glm::dot(rel, box.axis[i]);
        const float clamped = std::clamp(local[i], -box.half[i], box.half[i]);
        // The exact comparison works because clamp returns an in-range value unchanged; a centre
        // on a face counts as inside.
        if (clamped != local[i]) inside = false;
        closest += box.axis[i] * clamped;
    }
    if (!inside) {
        const Vector3 d = sphere.center - closest;
        const float dist = glm::length(d);
        const float depth = sphere.radius - dist;
        if (depth < -kContactMargin) return false;
        out.normal = dist > 1e-6f ? d / dist : box.axis[1];
        out.depth = depth;
        out.point = closest;
        return true;
    }
    // Centre inside the box: leave through the nearest face.
    int face = 0;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float gap = box.half[i] - std::abs(local[i]);
        if (gap < best) {
            best = gap;
            face = i;
        }
    }
    out.normal = box.axis[face] * (local[face] >= 0 ? 1.0f : -1.0f);
    // The centre travels the gap to the face and then a full radius: radius 0.5 and gap 0.2 give
    // 0.7.
    out.depth = sphere.radius + best;
    out.point = sphere.center + out.normal * best;
    return true;
}

bool Narrowphase::BoxBox(const WorldShape& a, const WorldShape& b, ShapeContact& out) {
    const Vector3 t = b.center - a.center;
    float bestDepth = std::numeric_limits<float>::infinity();
    Vector3 bestAxis(0, 1, 0);
    auto test = [&](Vector3 axis, float bias) {
        const float len = glm::length(axis);
        if (len < 1e-5f) return true;  // parallel edges give no new axis
        axis /= len;
        const float depth = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::abs(glm::dot(t, axis));
        // One axis with a clear gap proves the boxes apart, so the remaining axes need no test.
        if (depth < -kContactMargin) return false;
        // Face axes win near-ties against edge axes, which keeps resting boxes steady.
        if (depth * bias < bestDepth) {
            // With the edge bias of 1.05, an edge overlap of 0.100 ranks as 0.105 and loses to a
            // face overlap of 0.104.
            bestDepth = depth * bias;
            bestAxis = glm::dot(t, axis) > 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axis[i], 1.0f) || !test(b.axis[i], 1.0f)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.axis[i], b.axis[j]), 1.05f)) return false;
    out.normal = bestAxis;
    // Measured again because bestDepth may include the edge bias.
    out.depth = ProjectedRadius(a, bestAxis) + ProjectedRadius(b, bestAxis) - std::abs(glm::dot(t, bestAxis));
    // The corner of a pushed deepest into b, moved halfway back out.
    out.point = Support(a, -bestAxis) + bestAxis * (out.depth * 0.5f);
    return true;
}

}  // namespace mt
