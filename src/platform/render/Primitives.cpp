/*
 * Builds meshes from formulas: most shapes hand AddGrid a function from (u, v) to position and
 * normal, and AddDisc closes open ends. The helpers append to the mesh and offset their indices,
 * so parts can be combined in sequence. Triangles wind counter-clockwise seen from the side the
 * normals face, and vertices are doubled where a hard edge or a texture seam needs two values. Get
 * keeps one default-sized mesh per type and shares it, while the other builders return a fresh
 * mesh on each call.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mt {
namespace {
constexpr float kPi = 3.14159265358979f;

// The quad is split along the diagonal a-c, and both triangles keep the winding of the four
// corners.
void AddQuadIndices(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // a b c d counter-clockwise
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Pushing to the three arrays together keeps them the same length, so one index serves them all.
uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Grid of rows x cols vertices from a parametric surface, triangulated so that the surface's
// (du x dv) direction faces outwards.
template <class F>
void AddGrid(Mesh& m, int cols, int rows, F&& surface) {
    // Indices start from the vertices already present, which lets a grid follow other parts in the
    // same mesh.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    // Both loops include their end value, so a closed surface repeats its first column at u = 1.
    // Sharing those vertices instead would squeeze the whole texture backwards into the last quad.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(cols);
            const float v = static_cast<float>(r) / static_cast<float>(rows);
            Vector3 p, n;
            surface(u, v, p, n);
            AddVertex(m, p, n, {u, v});
        }
    const auto stride = static_cast<uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // With 4 columns the stride is 5, so the cell at row 1, column 2 starts at vertex 7
            // and uses 7, 8, 13 and 12.
            const uint32_t i = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
            AddQuadIndices(m, i, i + 1, i + stride + 1, i + stride);
        }
}

// Flat disc facing up (+Y) or down.
void AddDisc(Mesh& m, float radius, float y, int segments, bool up) {
    const Vector3 n(0, up ? 1.0f : -1.0f, 0);
    const uint32_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    const auto first = static_cast<uint32_t>(m.vertices.size());
    // The rim runs the opposite way from Ring, but equal steps from +X land on the same points, so
    // a disc meets a side wall with the same segment count. Its vertices are separate from the
    // wall's, which keeps the edge crisp.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::cos(a), z = std::sin(a);
        AddVertex(m, {x * radius, y, z * radius}, n, {0.5f + x * 0.5f, 0.5f + z * 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = first + static_cast<uint32_t>(i), b = a + 1;
        // Angle grows from +X towards +Z, which is clockwise seen from above.
        if (up) m.indices.insert(m.indices.end(), {centre, b, a});
        else m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

// Starts at +X and heads for -Z. With v rising along +Y, du x dv then points outwards, as AddGrid
// expects.
Vector3 Ring(float u) {
    const float a = 2 * kPi * u;
    return {std::cos(a), 0, -std::sin(a)};  // counter-clockwise seen from above
}
}  // namespace

std::shared_ptr<const Mesh> Primitives::Get(PrimitiveType type) {
    // The type's value is the index, so a new primitive needs a longer array as well as a case
    // below. Callers share the stored mesh, which is why it is const.
    static std::array<std::shared_ptr<const Mesh>, 10> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (slot) return slot;
    Mesh m;
    switch (type) {
        case PrimitiveType::Cube: m = Cube(); m.name = "Cube"; break;
        case PrimitiveType::Sphere: m = Sphere(); m.name = "Sphere"; break;
        case PrimitiveType::Cylinder: m = Cylinder(); m.name = "Cylinder"; break;
        case PrimitiveType::Cone: m = Cone(); m.name = "Cone"; break;
        case PrimitiveType::Capsule: m = Capsule(); m.name = "Capsule"; break;
        case PrimitiveType::Torus: m = Torus(); m.name = "Torus"; break;
        case PrimitiveType::Plane: m = Plane(); m.name = "Plane"; break;
        case PrimitiveType::Quad: m = Quad(); m.name = "Quad"; break;
        case PrimitiveType::RoundedBox: m = RoundedBox(); m.name = "RoundedBox"; break;
        case PrimitiveType::Pocket: m = Pocket(); m.name = "Pocket"; break;
    }
    slot = std::make_shared<const Mesh>(std::move(m));
    return slot;
}

Mesh Primitives::Cube(const Vector3& size) {
    Mesh m;
    const Vector3 h = size * 0.5f;
    // Each face: normal, and two in-plane axes (u, v) with u x v = normal.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const Vector3 n = f[0], u = f[1], v = f[2];
        // The axes are unit vectors along X, Y or Z, so multiplying by h scales each component by
        // its own half-size. For size (2, 1, 1) the first corner of the +X face is (1, -1, 1) * h
        // = (1, -0.5, 0.5). Four vertices per face give flat shading.
        const uint32_t a = AddVertex(m, (n - u - v) * h, n, {0, 0});
        const uint32_t b = AddVertex(m, (n + u - v) * h, n, {1, 0});
        const uint32_t c = AddVertex(m, (n + u + v) * h, n, {1, 1});
        const uint32_t d = AddVertex(m, (n - u + v) * h, n, {0, 1});
        AddQuadIndices(m, a, b, c, d);
    }
    return m;
}

Mesh Primitives::Sphere(float radius, int longitude, int latitude) {
    Mesh m;
    // The rows at the poles collapse to a point but keep a vertex per column, each with its own u.
    AddGrid(m, std::max(3, longitude), std::max(2, latitude), [&](float u, float v, Vector3& p, Vector3& n) {
        const float phi = kPi * (v - 0.5f);  // bottom to top
        n = Ring(u) * std::cos(phi) + Vector3(0, std::sin(phi), 0);
        p = n * radius;
    });
    return m;
}

Mesh Primitives::Cylinder(float radius, float height, int segments) {
    Mesh m;
    const float h = height * 0.5f;
    AddGrid(m, std::max(3, segments), 1, [&](float u, float v, Vector3& p, Vector3& n) {
        n = Ring(u);
        p = n * radius + Vector3(0, -h + v * height, 0);
    });
    // The caps bring their own vertices with vertical normals, as the wall's normals point
    // sideways.
    AddDisc(m, radius, h, segments, true);
    AddDisc(m, radius, -h, segments, false);
    return m;
}

Mesh Primitives::Cone(float radius, float height, int segments) {
    Mesh m;
    const float h = height * 0.5f;
    // The side runs inwards by radius over height, and its perpendicular is (1, radius / height).
    // For radius 0.5 and height 1 that normalises to about (0.89, 0.45). Height must not be zero.
    const float slope = radius / height;  // normal tilts up by the side's slope
    AddGrid(m, std::max(3, segments), 1, [&](float u, float v, Vector3& p, Vector3& n) {
        const Vector3 r = Ring(u);
        n = glm::normalize(r + Vector3(0, slope, 0));
        // At v = 1 the ring shrinks to the tip, where each column keeps its own normal so the
        // shading still turns around the cone.
        p = r * radius * (1 - v) + Vector3(0, -h + v * height, 0);
    });
    AddDisc(m, radius, -h, segments, false);
    return m;
}

Mesh Primitives::Capsule(float radius, float height, int segments, int rings) {
    Mesh m;
    // Half the length of the straight part, since height includes both caps. A height below twice
    // the radius gives a plain sphere.
    const float straight = std::max(0.0f, height * 0.5f - radius);
    rings = std::max(2, rings);
    const int rows = rings * 2 + 1;  // bottom cap, straight part, top cap
    AddGrid(m, std::max(3, segments), rows, [&](float u, float v, Vector3& p, Vector3& n) {
        // Recovers the row number from v. Rounding matters because the product may land just under
        // a whole number, and truncation would then repeat a row.
        const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        float phi, y;
        // With 4 rings, rows 0 to 4 climb the bottom cap from -90 to 0 degrees and rows 5 to 9 the
        // top cap from 0 to 90. Rows 4 and 5 are both equators, one at each end, and the quads
        // between them form the straight wall.
        if (row <= rings) {
            phi = -kPi / 2 + kPi / 2 * static_cast<float>(row) / static_cast<float>(rings);
            y = -straight;
        } else {
            phi = kPi / 2 * static_cast<float>(row - rings - 1) / static_cast<float>(rings);
            y = straight;
        }
        n = Ring(u) * std::cos(phi) + Vector3(0, std::sin(phi), 0);
        p = n * radius + Vector3(0, y, 0);
    });
    return m;
}

Mesh Primitives::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    Mesh m;
    AddGrid(m, std::max(3, majorSegments), std::max(3, minorSegments), [&](float u, float v, Vector3& p, Vector3& n) {
        const Vector3 r = Ring(u);
        const float a = 2 * kPi * v;  // around the tube, starting outside, going up
        // The normal turns within the plane through Y and the ring direction, so the tube's
        // cross-section stays round.
        n = r * std::cos(a) + Vector3(0, std::sin(a), 0);
        p = r * majorRadius + n * minorRadius;
    });
    return m;
}

Mesh Primitives::Plane(const Vector2& size, int subdivisions) {
    Mesh m;
    const int s = std::max(1, subdivisions);
    AddGrid(m, s, s, [&](float u, float v, Vector3& p, Vector3& n) {
        n = {0, 1, 0};
        // Z falls as v grows, which makes du x dv point up.
        p = {(u - 0.5f) * size.x, 0, (0.5f - v) * size.y};
    });
    return m;
}

Mesh Primitives::Quad(const Vector2& size) {
    Mesh m;
    const Vector3 n(0, 0, -1);
    const float x = size.x * 0.5f, y = size.y * 0.5f;
    // Counter-clockwise seen from -Z.
    const uint32_t a = AddVertex(m, {x, -y, 0}, n, {1, 0});
    const uint32_t b = AddVertex(m, {-x, -y, 0}, n, {0, 0});
    const uint32_t c = AddVertex(m, {-x, y, 0}, n, {0, 1});
    const uint32_t d = AddVertex(m, {x, y, 0}, n, {1, 1});
    // Going up from b to c and then along +X to d turns about -Z, which matches the normal.
    AddQuadIndices(m, b, c, d, a);
    return m;
}

Mesh Primitives::Pocket(float pocketRadius, float depth, float darkness, int segments) {
    Mesh m;
    // A multiple of 8 puts a vertex on every corner of the square.
    const int n = std::max(8, (segments + 7) / 8 * 8);
    // The plate is 1 unit wide, so a limit of 0.49 keeps the rim inside its edge.
    const float r = std::clamp(pocketRadius, 0.05f, 0.49f);
    // Rings from the centre out: the pocket's floor, its rim, then the square edge of the plate.
    const float rings[] = {0.0f, 0.45f * r, 0.8f * r, r, -1.0f};
    const int ringCount = static_cast<int>(std::size(rings));
    BlendShape shape;
    shape.name = "Pocket";
    for (int k = 0; k < ringCount; ++k) {
        const int count = k == 0 ? 1 : n;
        for (int i = 0; i < count; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
            const Vector3 dir = k == 0 ? Vector3(0) : Vector3(std::cos(a), 0, -std::sin(a));
            Vector3 p = dir * rings[k];
            // Dividing by the larger component stretches the direction until it meets the square:
            // at 45 degrees, 0.5 / 0.707 gives the corner (0.5, 0, -0.5).
            if (rings[k] < 0) p = dir * (0.5f / std::max(std::abs(dir.x), std::abs(dir.z)));  // onto the square
            AddVertex(m, p, {0, 1, 0}, {p.x + 0.5f, 0.5f - p.z});
            m.colors.push_back(Color());
            // Deepest and darkest in the middle, easing to nothing at the rim.
            const float t = k == 0 ? 1.0f : std::clamp(1.0f - rings[k] / r, 0.0f, 1.0f);
            // The square root makes a bowl with steep sides: the ring at 0.8 r has t = 0.2 and
            // already sinks 0.45 of the depth, the one at 0.45 r about 0.74.
            const float ease = rings[k] < 0 ? 0.0f : std::sqrt(t);
            // The inner rings take the full darkness, the rim 0.35 of it and the plate's edge
            // none.
            const float shade = rings[k] < 0 ? 0.0f : (rings[k] < r ? 1.0f : 0.35f);
            // The base mesh stays flat and the hollow exists only in the shape. Its deltas must
            // follow the vertex order, one entry per vertex.
            shape.deltaVertices.push_back({0, -depth * ease, 0});
            shape.deltaColors.push_back(Color(-darkness * shade, -darkness * shade, -darkness * shade, 0));
        }
    }
    for (int i = 0; i < n; ++i) {
        // The last segment wraps to the first vertex. No seam copy is needed, because the texture
        // coordinates come from the position and not the angle.
        const auto next = static_cast<uint32_t>((i + 1) % n);
        const auto cur = static_cast<uint32_t>(i);
        // Ring 1 around the centre: counter-clockwise seen from above.
        m.indices.insert(m.indices.end(), {0, 1 + cur, 1 + next});
        for (int k = 1; k + 1 < ringCount; ++k) {
            // The centre is a single vertex, so ring k starts at 1 + (k - 1) * n; with n = 24,
            // ring 2 starts at 25.
            const auto in = static_cast<uint32_t>(1 + (k - 1) * n), out = static_cast<uint32_t>(1 + k * n);
            AddQuadIndices(m, in + cur, out + cur, out + next, in + next);
        }
    }
    m.blendShapes.push_back(std::move(shape));
    return m;
}

Mesh Primitives::RoundedBox(const Vector3& size, float radius, int segments) {
    Mesh m;
    const Vector3 h = size * 0.5f;
    // A radius beyond the smallest half-size would turn the inner box inside out.
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    const Vector3 inner = h - Vector3(r);
    const int arc = std::max(1, segments / 2);  // steps of each face's share of an edge's arc
    // Grid coordinates along one axis of half-size hh: the arc part maps evenly in angle.
    auto axis = [&](float hh) {
        std::vector<float> c;
        const float in = hh - r;
        // A point r * tan(angle) along the face, at height r above the inner box, is seen from
        // that box at the given angle. Each face thus covers 45 degrees of an edge's arc. With
        // half-size 0.5, radius 0.1 and 2 steps, the coordinates are -0.5, -0.441, -0.4, 0.4,
        // 0.441 and 0.5.
        for (int i = arc; i >= 1; --i) c.push_back(-in - r * std::tan(kPi / 4 * static_cast<float>(i) / static_cast<float>(arc)));
        c.push_back(-in);
        // When the radius uses up the whole half-size there is no flat part, and a second point at
        // 0 would add an empty strip.
        if (in > 0) c.push_back(in);
        for (int i = 1; i <= arc; ++i) c.push_back(in + r * std::tan(kPi / 4 * static_cast<float>(i) / static_cast<float>(arc)));
        return c;
    };
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    // The dot product with an axis vector picks out the half-size along that axis, and abs drops
    // its sign.
    auto extent = [&](const Vector3& dir) { return std::abs(glm::dot(dir, h)); };
    for (const auto& f : faces) {
        const Vector3 n = f[0], u = f[1], v = f[2];
        const std::vector<float> cu = axis(extent(u)), cv = axis(extent(v));
        const auto base = static_cast<uint32_t>(m.vertices.size());
        const float ext = extent(n);
        for (size_t j = 0; j < cv.size(); ++j)
            for (size_t i = 0; i < cu.size(); ++i) {
                // Point on the box's face, pushed onto the rounded surface around the inner box.
                const Vector3 p = n * (ext - r) + n * r + u * cu[i] + v * cv[j];
                // The nearest point of the inner box is the centre of the rounding. It lies
                // straight below on the flat part, on an edge of the inner box along the rounded
                // edges, and at its corner for the corners.
                const Vector3 core = glm::clamp(p, -inner, inner);
                Vector3 dir = p - core;
                const float len = glm::length(dir);
                // With radius 0 the point and its core coincide, so the face normal replaces a
                // division by zero.
                dir = len > 1e-9f ? dir / len : n;
                const Vector2 uv((cu[i] / extent(u) + 1) * 0.5f, (cv[j] / extent(v) + 1) * 0.5f);
                // Neighbouring faces compute the same position and normal along their shared
                // border when the radius is above 0, so the join shades smoothly although the
                // vertices are separate.
                AddVertex(m, core + dir * r, r > 0 ? dir : n, uv);
            }
        const auto stride = static_cast<uint32_t>(cu.size());
        for (uint32_t j = 0; j + 1 < cv.size(); ++j)
            for (uint32_t i = 0; i + 1 < stride; ++i) {
                // Indices run along u first, matching the order in which the loops above added the
                // vertices.
                const uint32_t a = base + j * stride + i;
                AddQuadIndices(m, a, a + 1, a + stride + 1, a + stride);
            }
    }
    return m;
}

}  // namespace mt
