/*
 * Builds meshes from 2D outlines and profiles, and derives changed versions of existing meshes.
 * Solids come either from turning a profile around the Y axis or from triangulating an outline,
 * using the result for both caps and joining them with walls. Outlines are first brought into
 * counter-clockwise order, because the edge normals, the inset and the triangle winding rely on
 * it. The reshaping functions work on a copy and leave their source alone, except for tinting,
 * which edits in place. Outlines that cannot be built give a mesh without geometry, so callers
 * should check for that.
 */
#include "platform/render/MeshMaker.h"

#include <algorithm>
#include <cmath>

namespace mt {
namespace {
constexpr float kPi = 3.14159265358979f;

uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Counter-clockwise seen from above, as the primitives' rings.
Vector3 Around(float u) {
    const float a = 2 * kPi * u;
    return {std::cos(a), 0, -std::sin(a)};
}

// Points to the right of the direction of travel, which is outwards on a counter-clockwise
// outline: going from (0, 0) to (1, 0) gives (0, -1). A segment without length gives (1, 0).
Vector2 SegmentNormal(const Vector2& a, const Vector2& b) {
    const Vector2 d = b - a;
    const float len = glm::length(d);
    return len > 1e-9f ? Vector2(d.y, -d.x) / len : Vector2(1, 0);
}

// Positive for a counter-clockwise outline, negative for a clockwise one; the last point connects
// back to the first.
float SignedArea(const std::vector<Vector2>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Twice the signed area of the triangle: positive when c lies to the left of the line from a to b.
float Cross(const Vector2& a, const Vector2& b, const Vector2& c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Expects a counter-clockwise triangle. Points on an edge count as inside.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// The outline moved inwards by `by` along each edge's normal (mitred, limited at sharp tips).
std::vector<Vector2> Inset(const std::vector<Vector2>& p, float by) {
    std::vector<Vector2> out(p.size());
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2& prev = p[(i + n - 1) % n];
        const Vector2& next = p[(i + 1) % n];
        const Vector2 n1 = -SegmentNormal(prev, p[i]);  // inwards for a counter-clockwise outline
        const Vector2 n2 = -SegmentNormal(p[i], next);
        Vector2 m = n1 + n2;
        const float len = glm::length(m);
        // At a hairpin the two normals cancel out, so one of them is used alone.
        m = len > 1e-6f ? m / len : n1;
        // A corner must move further than its edges: at a right angle the dot is about 0.71 and
        // the point moves 1.41 times the inset. The floor of 0.33 limits this to about three
        // times.
        const float cosHalf = std::max(glm::dot(m, n1), 0.33f);
        out[i] = p[i] + m * (by / cosHalf);
    }
    return out;
}

// Corners run counter-clockwise seen from the front. The quad gets four vertices of its own, so
// its edges stay hard; the normal comes from a, b and c, so d should lie in their plane.
void AddFlatQuad(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    Vector3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    const uint32_t ia = AddVertex(m, a, n, {0, 0});
    const uint32_t ib = AddVertex(m, b, n, {1, 0});
    const uint32_t ic = AddVertex(m, c, n, {1, 1});
    const uint32_t id = AddVertex(m, d, n, {0, 1});
    m.indices.insert(m.indices.end(), {ia, ib, ic, ia, ic, id});
}

void AddCap(Mesh& m, const std::vector<Vector2>& poly, const std::vector<uint32_t>& tris, float z, bool facingPlusZ) {
    const Vector3 n(0, 0, facingPlusZ ? 1.0f : -1.0f);
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const Vector2& p : poly) AddVertex(m, {p.x, p.y, z}, n, {p.x, p.y});
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        if (facingPlusZ) m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
        else m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 2], base + tris[i + 1]});
    }
}

Vector3 BottomCentre(const Mesh& mesh) {
    if (mesh.vertices.empty()) return Vector3(0);
    Vector3 lo = mesh.vertices[0], hi = mesh.vertices[0];
    for (const Vector3& v : mesh.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return {(lo.x + hi.x) * 0.5f, lo.y, (lo.z + hi.z) * 0.5f};
}
}  // namespace

Mesh MeshMaker::Lathe(const std::vector<Vector2>& profile, int segments, bool capStart, bool capEnd, float sweepDegrees) {
    const float sweep = std::clamp(sweepDegrees, 1.0f, 360.0f) / 360.0f;
    // The caps are full discs and would not fit a partial sweep.
    if (sweep < 1.0f) capStart = capEnd = false;
    Mesh m;
    m.name = "Lathe";
    segments = std::clamp(segments, 3, 128);
    if (profile.size() < 2) return m;
    const size_t count = profile.size() - 1;
    std::vector<Vector2> normals(count);
    for (size_t k = 0; k < count; ++k) normals[k] = SegmentNormal(profile[k], profile[k + 1]);
    // The normal at a point where two segments meet: shared when the turn is gentle.
    auto pointNormal = [&](size_t point, size_t segment) {
        // The first and last points belong to one segment only, so there is nothing to average
        // with.
        if (point == 0 || point == count) return normals[segment];
        // Segment 1 runs from point 1 to point 2: at point 1 its neighbour is segment 0, at point
        // 2 it is segment 2.
        const size_t other = point == segment ? segment - 1 : segment + 1;  // the other segment at that point
        if (glm::dot(normals[segment], normals[other]) < 0.76f) return normals[segment];  // about 40 degrees
        return glm::normalize(normals[segment] + normals[other]);
    };
    // Each ring has one vertex more than it has segments: the seam is doubled so that the texture
    // runs up to 1 there instead of jumping back to 0.
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (size_t k = 0; k < count; ++k) {
        // Each profile segment gets its own two rings, because a sharp crease needs different
        // normals at the same point.
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (size_t end = 0; end < 2; ++end) {
            const size_t point = k + end;
            const Vector2 p = profile[point];
            const Vector2 n = pointNormal(point, k);
            for (int s = 0; s <= segments; ++s) {
                const float u = static_cast<float>(s) / static_cast<float>(segments);
                const Vector3 dir = Around(u * sweep);
                AddVertex(m, {dir.x * p.x, p.y, dir.z * p.x}, {dir.x * n.x, n.y, dir.z * n.x},
                          {u, static_cast<float>(point) / static_cast<float>(count)});
            }
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t i = base + s;
            // A rising profile with positive x faces away from the axis, in agreement with
            // SegmentNormal; a falling one faces towards it.
            m.indices.insert(m.indices.end(), {i, i + 1, i + stride + 1, i, i + stride + 1, i + stride});
        }
    }
    auto cap = [&](const Vector2& p, bool up) {
        // A profile that ends on the axis is already closed.
        if (p.x <= 1e-4f) return;
        const Vector3 n(0, up ? 1.0f : -1.0f, 0);
        const uint32_t centre = AddVertex(m, {0, p.y, 0}, n, {0.5f, 0.5f});
        const auto first = static_cast<uint32_t>(m.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const Vector3 dir = Around(static_cast<float>(s) / static_cast<float>(segments));
            AddVertex(m, {dir.x * p.x, p.y, dir.z * p.x}, n, {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            if (up) m.indices.insert(m.indices.end(), {centre, first + s, first + s + 1});
            else m.indices.insert(m.indices.end(), {centre, first + s + 1, first + s});
        }
    };
    // A cap faces away from where the profile goes: a profile that starts by rising is closed below.
    if (capStart) cap(profile.front(), profile[1].y < profile[0].y);
    // A level last segment is closed upwards, a level first one downwards.
    if (capEnd) cap(profile.back(), profile[count].y >= profile[count - 1].y);
    return m;
}

// Clips ears: a convex corner whose triangle holds no other remaining point is cut off, until
// three points are left. Five points give two ears and a last triangle, so nine indices. The
// indices refer to the polygon as passed in, and the triangles come out counter-clockwise
// whichever way it runs. The result is empty for fewer than three points, almost no area, crossing
// edges or when no ear can be found.
std::vector<uint32_t> MeshMaker::Triangulate(const std::vector<Vector2>& polygon) {
    std::vector<uint32_t> out;
    const size_t n = polygon.size();
    if (n < 3 || std::abs(SignedArea(polygon)) < 1e-9f) return out;
    // Edges that cross (not neighbours) make no simple polygon.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            // The first and last edges share point 0, so they are neighbours too.
            if (i == 0 && j == n - 1) continue;
            const Vector2 &a = polygon[i], &b = polygon[(i + 1) % n], &c = polygon[j], &d = polygon[(j + 1) % n];
            const float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
            // Strict signs on both edges mean a real crossing; edges that merely touch pass this
            // test.
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return out;
        }
    std::vector<uint32_t> left(n);
    const bool ccw = SignedArea(polygon) > 0;
    for (size_t i = 0; i < n; ++i) left[i] = static_cast<uint32_t>(ccw ? i : n - 1 - i);
    // Each pass either removes a point or returns, so this limit is only a backstop.
    size_t guard = n * n + 8;
    while (left.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            // Adding the size before subtracting keeps the unsigned index from wrapping at i = 0.
            const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            const Vector2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
            if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat: not an ear
            bool inside = false;
            for (uint32_t j : left)
                if (j != ia && j != ib && j != ic && InTriangle(polygon[j], a, b, c)) inside = true;
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) return {};  // self-crossing: no triangulation
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

// The solid is centred on z = 0, with half the depth on either side. Walls are flat shaded and
// share no vertices with the caps.
Mesh MeshMaker::Extrude(const std::vector<Vector2>& outline, float depth, float bevel) {
    Mesh m;
    m.name = "Extrusion";
    if (outline.size() < 3) return m;
    std::vector<Vector2> p = outline;
    // This must come before triangulating, since both the triangles and the walls index the
    // reordered points.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    const std::vector<uint32_t> tris = Triangulate(p);
    if (tris.empty()) return m;
    const float h = std::max(depth, 1e-4f) * 0.5f;
    // Staying below h keeps a strip of straight wall: depth 2 and bevel 5 give h = 1, a bevel of
    // 0.9 and walls that end at 0.1.
    bevel = std::clamp(bevel, 0.0f, h * 0.9f);
    // The inset keeps the number and order of the points, so the triangles fit it and cap[i] pairs
    // with p[i].
    const std::vector<Vector2> cap = bevel > 0 ? Inset(p, bevel) : p;
    const float side = h - bevel;  // where the straight walls end
    AddCap(m, cap, tris, -h, false);
    AddCap(m, cap, tris, h, true);
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        auto at = [](const Vector2& v, float z) { return Vector3(v.x, v.y, z); };
        if (bevel > 0) {
            // Going along the outline first and then towards +Z makes each wall quad face
            // outwards.
            AddFlatQuad(m, at(cap[i], -h), at(cap[j], -h), at(p[j], -side), at(p[i], -side));
            AddFlatQuad(m, at(p[i], side), at(p[j], side), at(cap[j], h), at(cap[i], h));
        }
        AddFlatQuad(m, at(p[i], -side), at(p[j], -side), at(p[j], side), at(p[i], side));
    }
    return m;
}

// Makes a mesh that can morph from base to target through a single blend shape. Only the vertex
// counts are compared, so the caller must make sure that equal indices mean the same point. On
// failure out is left untouched.
bool MeshMaker::BlendPair(const Mesh& base, const Mesh& target, const std::string& name, Mesh& out) {
    if (base.vertices.size() != target.vertices.size() || base.vertices.empty()) return false;
    Mesh m = base;
    BlendShape shape;
    shape.name = name;
    shape.deltaVertices.resize(base.vertices.size());
    for (size_t i = 0; i < base.vertices.size(); ++i) shape.deltaVertices[i] = target.vertices[i] - base.vertices[i];
    // Without a full set of normals on both sides the shape moves positions only.
    if (base.normals.size() == base.vertices.size() && target.normals.size() == base.vertices.size()) {
        shape.deltaNormals.resize(base.vertices.size());
        for (size_t i = 0; i < base.vertices.size(); ++i) shape.deltaNormals[i] = target.normals[i] - base.normals[i];
    }
    // Shapes that came along with the base are dropped, so the new one has index 0.
    m.blendShapes.clear();
    m.blendShapes.push_back(std::move(shape));
    m.MarkChanged();
    // Mesh declares its own copy operations and no move, so this copies; out keeps its id and gets
    // a higher version.
    out = std::move(m);
    return true;
}

// Turns each vertex around the Z direction at the mesh's lowest height, by an angle that grows
// evenly from 0 at the bottom to the full amount at the top. With a height of 2 and 90 degrees, a
// vertex 1 above the bottom turns by 45. Positive angles lean towards -X.
Mesh MeshMaker::Bent(const Mesh& mesh, float degrees) {
    Mesh m = mesh;
    if (m.vertices.empty()) return m;
    float lo = m.vertices[0].y, hi = lo;
    for (const Vector3& v : m.vertices) {
        lo = std::min(lo, v.y);
        hi = std::max(hi, v.y);
    }
    // Keeps a completely flat mesh from dividing by zero.
    const float height = std::max(hi - lo, 1e-6f);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        Vector3& v = m.vertices[i];
        const float a = degrees * kPi / 180.0f * (v.y - lo) / height;
        const float c = std::cos(a), s = std::sin(a);
        // Both old values are kept because v.x is overwritten before v.y is worked out.
        const float x = v.x, y = v.y - lo;
        v.x = x * c - y * s;
        v.y = x * s + y * c + lo;
        if (i < m.normals.size()) {
            Vector3& n = m.normals[i];
            const float nx = n.x, ny = n.y;
            n.x = nx * c - ny * s;
            n.y = nx * s + ny * c;
        }
    }
    m.MarkChanged();
    return m;
}

Mesh MeshMaker::Squashed(const Mesh& mesh, const Vector3& factor) {
    Mesh m = mesh;
    // Scaling from the bottom centre keeps the mesh standing where it was: a y factor of 0.5
    // brings a point 2 above the bottom down to 1.
    const Vector3 pivot = BottomCentre(mesh);
    for (Vector3& v : m.vertices) v = pivot + (v - pivot) * factor;
    // Normals scale by the inverse so that they stay perpendicular to the squashed surface; the
    // floor avoids dividing by a zero factor.
    const Vector3 inverse(1.0f / std::max(std::abs(factor.x), 1e-4f), 1.0f / std::max(std::abs(factor.y), 1e-4f),
                          1.0f / std::max(std::abs(factor.z), 1e-4f));
    for (Vector3& n : m.normals) {
        const Vector3 scaled = n * inverse;
        const float len = glm::length(scaled);
        if (len > 1e-9f) n = scaled / len;
    }
    m.MarkChanged();
    return m;
}

// Moves each vertex along its own normal, inwards for a negative distance. Vertices duplicated at
// a hard edge have different normals and so drift apart; those without a normal stay where they
// are.
Mesh MeshMaker::Inflated(const Mesh& mesh, float distance) {
    Mesh m = mesh;
    for (size_t i = 0; i < m.vertices.size() && i < m.normals.size(); ++i) m.vertices[i] += m.normals[i] * distance;
    m.MarkChanged();
    return m;
}

void MeshMaker::Tint(Mesh& mesh, const Color& color) {
    // Replaces existing colours, with exactly one per vertex as IsValid requires.
    mesh.colors.assign(mesh.vertices.size(), color);
    mesh.MarkChanged();
}

}  // namespace mt
