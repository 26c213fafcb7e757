#pragma once
// Triangle mesh data on the CPU: positions, normals, texture coordinates and optional blend
// shapes (per-vertex offsets mixed in by weight). Renderers share meshes through shared_ptr.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Bounds.h"

namespace mt {

struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaVertices;  // one per vertex, at full weight (100)
    std::vector<Vector3> deltaNormals;   // may be empty
    std::vector<Color> deltaColors;      // may be empty; added to the vertex colours
};

// A range of the index list drawn with its own material (material i draws sub-mesh i).
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    // Optional per-vertex tint, multiplied with the material colour (white when empty).
    std::vector<Color> colors;
    std::vector<uint32_t> indices;  // triangles
    std::vector<BlendShape> blendShapes;
    // Empty: the whole index list is one sub-mesh.
    std::vector<SubMesh> subMeshes;

    size_t vertexCount() const { return vertices.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh subMesh(size_t i) const;
    // Starts a new sub-mesh at the current end of the index list (call before adding its triangles).
    void BeginSubMesh();
    // Extends the last sub-mesh to the end of the index list.
    void CloseSubMesh();
    Bounds bounds() const;

    // Recomputes smooth normals from the triangles.
    void RecalculateNormals();
    // Appends another mesh's geometry moved by a matrix (used to build compound meshes).
    void Append(const Mesh& other, const Matrix4& placement = Matrix4(1.0f));
    // Vertex positions, normals and colours with the blend shapes mixed in; weights are 0..100.
    void Blend(const std::vector<float>& weights, std::vector<Vector3>& outVertices, std::vector<Vector3>& outNormals,
               std::vector<Color>& outColors) const;
    // True when the arrays agree in length and every index is in range.
    bool IsValid() const;

    // Bumped on every change a GPU copy must follow; call after editing the arrays.
    void MarkChanged() { ++_version; }
    uint64_t version() const { return _version; }
    // Unique per mesh object, never reused, so backends can key their caches on it.
    uint64_t id() const { return _id; }

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

private:
    uint64_t _id;
    uint64_t _version = 0;
};

}  // namespace mt
