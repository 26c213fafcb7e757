/*
 * Makes die meshes by stamping one flattened sphere per pip onto the faces of a cube. A count
 * selects both the face, through its normal, and the pattern of places, which is then laid out in
 * that face's plane. The full die stamps 1 to 6 over a rounded box, with the pips in a sub-mesh of
 * their own so they can take another material; the extra mesh holds pips alone.
 */
#include "content/Dice.h"

#include <algorithm>
#include <span>

#include <glm/gtx/quaternion.hpp>

#include "platform/render/Primitives.h"

using mt::Matrix4;
using mt::Mesh;
using mt::Primitives;
using mt::Quaternion;
using mt::Vector2;
using mt::Vector3;

namespace {
// Pip places on a face in units of the pip spacing.
std::span<const Vector2> Pattern(int count) {
    static const Vector2 p1[] = {{0, 0}};
    static const Vector2 p2[] = {{-1, -1}, {1, 1}};
    static const Vector2 p3[] = {{-1, -1}, {0, 0}, {1, 1}};
    static const Vector2 p4[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    static const Vector2 p5[] = {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
    static const Vector2 p6[] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}};
    static const Vector2 p7[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 0}, {1, -1}, {1, 0}, {1, 1}};
    static const Vector2 p8[] = {{-1, -1}, {-1, -1.0f / 3}, {-1, 1.0f / 3}, {-1, 1}, {1, -1}, {1, -1.0f / 3}, {1, 1.0f / 3}, {1, 1}};
    switch (count) {
        case 1: return p1;
        case 2: return p2;
        case 3: return p3;
        case 4: return p4;
        case 5: return p5;
        case 6: return p6;
        case 7: return p7;
        case 8: return p8;
        default: return {};
    }
}
}  // namespace

// Opposite faces pair up as 1 and 4, 2 and 3, 5 and 6. This must stay in step with the rotations
// listed in the header, or a die would show the wrong count on top.
Vector3 Dice::FaceNormal(int count) {
    switch (count) {
        case 1: case 7: return {0, 0, -1};
        case 2: case 8: return {1, 0, 0};
        case 3: return {-1, 0, 0};
        case 4: return {0, 0, 1};
        case 5: return {0, -1, 0};
        case 6: return {0, 1, 0};
        default: return {0, 0, -1};
    }
}

void Dice::AddPips(Mesh& mesh, int count, const Vector3& n, float size, float lift) {
    // Two axes in the face's plane.
    const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : glm::normalize(glm::cross(Vector3(0, 1, 0), n));
    const Vector3 v = glm::cross(n, u);
    const float spacing = size * 0.25f;
    // Eight pips stand 2/3 of the spacing apart in a column, 0.167 at size 1. Pips of 0.18 would
    // overlap there, while 0.15 leaves a gap.
    const float pip = size * (count >= 7 ? 0.15f : 0.18f);
    const Mesh dot = Primitives::Sphere(0.5f, 12, 8);
    // A flattened sphere half sunk into the face reads as a rounded dimple from above.
    const Quaternion turn = glm::rotation(Vector3(0, 1, 0), n);
    for (const Vector2& p : Pattern(count)) {
        const Vector3 at = n * (size * 0.5f - pip * 0.12f + lift) + (u * p.x + v * p.y) * spacing;
        // Applied right to left: flatten along y, turn y onto the normal, then move into place.
        // Scaling after the turn would flatten the pip along the wrong axis on the side faces.
        const Matrix4 m = glm::translate(Matrix4(1.0f), at) * glm::mat4_cast(turn) * glm::scale(Matrix4(1.0f), Vector3(pip, pip * 0.3f, pip));
        mesh.Append(dot, m);
    }
}

Mesh Dice::Build(float size, float cornerRadius) {
    Mesh m = Primitives::RoundedBox(Vector3(size), cornerRadius * size, 4);
    m.name = "Dice";
    m.BeginSubMesh();
    for (int count = 1; count <= 6; ++count) AddPips(m, count, FaceNormal(count), size, 0);
    m.CloseSubMesh();
    return m;
}

Mesh Dice::ExtraPips(int count, float size) {
    Mesh m;
    m.name = "Dice pips " + std::to_string(count);
    AddPips(m, std::clamp(count, 1, 8), FaceNormal(count), size, size * 0.01f);
    return m;
}
