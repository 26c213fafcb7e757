/*
 * Implements the mesh's bookkeeping and the operations on its arrays: sub-mesh ranges, bounds,
 * normals, appending and blend-shape mixing. A mesh is recognised by an id given at construction
 * and a version raised on change, so a cache can compare both to see whether its copy is stale.
 * The operations here that edit vertex data raise the version themselves; starting or closing a
 * sub-mesh does not, so direct callers must follow it with MarkChanged.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace mt {
namespace {
// Atomic, so meshes made on different threads still get different ids. Counting starts at 1, which
// leaves 0 free for "no mesh yet".
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : _id(NextMeshId()) {}

// A copy is a mesh of its own, with a new id and a version that starts again at 0.
Mesh::Mesh(const Mesh& other)
    : name(other.name), vertices(other.vertices), normals(other.normals), uv(other.uv), colors(other.colors), indices(other.indices),
      blendShapes(other.blendShapes), subMeshes(other.subMeshes), _id(NextMeshId()) {}

// The target keeps its id, so raising the version is what tells caches that its contents were
// replaced.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices = other.vertices;
    normals = other.normals;
    uv = other.uv;
    colors = other.colors;
    indices = other.indices;
    blendShapes = other.blendShapes;
    subMeshes = other.subMeshes;
    MarkChanged();
    return *this;
}

SubMesh Mesh::subMesh(size_t i) const {
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    // An index past the end gives an empty range rather than an error.
    return i < subMeshes.size() ? subMeshes[i] : SubMesh{};
}

void Mesh::BeginSubMesh() {
    const auto end = static_cast<uint32_t>(indices.size());
    // Triangles added before the first call become sub-mesh 0: with 36 indices and no ranges the
    // list ends up as {0, 36} and {36, 0}.
    if (subMeshes.empty() && end > 0) subMeshes.push_back({0, end});
    if (!subMeshes.empty()) subMeshes.back().indexCount = end - subMeshes.back().firstIndex;
    subMeshes.push_back({end, 0});
}

void Mesh::CloseSubMesh() {
    if (!subMeshes.empty()) subMeshes.back().indexCount = static_cast<uint32_t>(indices.size()) - subMeshes.back().firstIndex;
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return Bounds::FromMinMax(lo, hi);
}

// Smoothing happens only where triangles share a vertex by index; vertices duplicated at the same
// place keep separate normals. Indices must be in range, as they are not checked here.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3& a = vertices[indices[i]];
        const Vector3& b = vertices[indices[i + 1]];
        const Vector3& c = vertices[indices[i + 2]];
        const Vector3 n = glm::cross(b - a, c - a);  // area weighted
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        // A vertex that no triangle uses, or whose triangles cancel out, points up instead of
        // being divided by zero.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
    MarkChanged();
}

void Mesh::Append(const Mesh& other, const Matrix4& placement) {
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale, so the placement must
    // be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(Vector3(placement * Vector4(other.vertices[i], 1)));
        const Vector3 n = i < other.normals.size() ? other.normals[i] : Vector3(0, 1, 0);
        normals.push_back(glm::normalize(normalMatrix * n));
        uv.push_back(i < other.uv.size() ? other.uv[i] : Vector2(0));
    }
    if (!colors.empty() || !other.colors.empty()) {
        // Once either mesh has colours both parts need them, so the vertices that were here before
        // are filled up to base first.
        colors.resize(base, Color());
        for (size_t i = 0; i < other.vertices.size(); ++i) colors.push_back(i < other.colors.size() ? other.colors[i] : Color());
    }
    // Indices move past the existing vertices: with 24 already here, index 5 of the other mesh
    // becomes 29.
    for (uint32_t idx : other.indices) indices.push_back(base + idx);
    // The new triangles join the last sub-mesh if there is one; the other mesh's own ranges and
    // blend shapes are not carried over.
    CloseSubMesh();
    MarkChanged();
}

void Mesh::Blend(const std::vector<float>& weights, std::vector<Vector3>& outVertices, std::vector<Vector3>& outNormals,
                 std::vector<Color>& outColors) const {
    // Starting from the unblended arrays each time keeps repeated calls from piling up.
    outVertices = vertices;
    outNormals = normals;
    outColors = colors;
    const size_t shapes = std::min(weights.size(), blendShapes.size());
    for (size_t s = 0; s < shapes; ++s) {
        // A weight of 50 adds half of each delta. Weights are not clamped, and those without a
        // matching shape are ignored.
        const float w = weights[s] / 100.0f;
        if (w == 0) continue;
        const BlendShape& shape = blendShapes[s];
        const size_t nv = std::min(outVertices.size(), shape.deltaVertices.size());
        for (size_t i = 0; i < nv; ++i) outVertices[i] += shape.deltaVertices[i] * w;
        const size_t nn = std::min(outNormals.size(), shape.deltaNormals.size());
        for (size_t i = 0; i < nn; ++i) outNormals[i] += shape.deltaNormals[i] * w;
        // A mesh without colours gets default ones first, so that the deltas have something to add
        // to.
        if (!shape.deltaColors.empty() && outColors.size() < outVertices.size()) outColors.resize(outVertices.size(), Color());
        const size_t nc = std::min(outColors.size(), shape.deltaColors.size());
        for (size_t i = 0; i < nc; ++i) {
            const Color& d = shape.deltaColors[i];
            outColors[i] = Color(outColors[i].r + d.r * w, outColors[i].g + d.g * w, outColors[i].b + d.b * w, outColors[i].a + d.a * w);
        }
    }
    if (shapes == 0) return;
    for (Vector3& n : outNormals) {
        const float len = glm::length(n);
        if (len > 1e-12f) n /= len;
    }
}

bool Mesh::IsValid() const {
    const size_t n = vertices.size();
    if (!normals.empty() && normals.size() != n) return false;
    if (!uv.empty() && uv.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices)
        if (i >= n) return false;
    // Widened before adding, so that the sum does not wrap at 32 bits where size_t is larger.
    for (const SubMesh& sm : subMeshes)
        if (static_cast<size_t>(sm.firstIndex) + sm.indexCount > indices.size() || sm.indexCount % 3 != 0) return false;
    for (const BlendShape& s : blendShapes)
        if (s.deltaVertices.size() != n || (!s.deltaNormals.empty() && s.deltaNormals.size() != n) ||
            (!s.deltaColors.empty() && s.deltaColors.size() != n))
            return false;
    return true;
}

}  // namespace mt
