#pragma once
// One frame as the backends receive it: camera passes, each a run of draws. Meshes are drawn
// instanced (one draw per run of the same mesh and state); sprites, text, lines, particles and
// interface elements share one vertex stream and draw in runs of the same picture.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace mt {

struct MeshInstance {
    Matrix4 model;
    Color color;
    Vector4 params;  // x blend-shape weight 0..1, y smoothness, z emission 0..1, w unused
};

enum DrawFlags : uint8_t {
    kDrawTransparent = 1,
    kDrawDoubleSided = 2,
    kDrawMirrored = 4,  // negative scale: triangles wind the other way
    kDrawAdditive = 8,
    kDrawNoDepthTest = 16,
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Texture* texture = nullptr;  // null: white
    SubMesh range;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    uint8_t flags = 0;
};

// Shading of a stream vertex.
enum class StreamMode : uint8_t {
    Picture = 0,   // texture times colour
    Glyph = 1,     // distance-field text, optional outline in colour2
    SoftDot = 2,   // round dot with a soft rim (particles)
    Solid = 3,     // colour only
};

struct StreamVertex {
    Vector3 position;
    Vector2 uv;
    uint32_t color;   // RGBA8
    uint32_t color2;  // RGBA8 outline colour of glyphs
    uint8_t mode;
    uint8_t outline;   // glyph outline width, 0..255 of the field's reach
    uint8_t pad[2];
};
static_assert(sizeof(StreamVertex) == 32);

struct StreamDraw {
    const Texture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint8_t flags = 0;  // kDrawAdditive, kDrawNoDepthTest
};

struct DrawItem {
    bool mesh;
    uint32_t index;  // into meshes or streams
};

struct RenderPass {
    int x = 0, y = 0, width = 1, height = 1;  // pixels, bottom-left origin
    CameraClear clear = CameraClear::Nothing;
    Color clearColor;
    Matrix4 view{1.0f}, projection{1.0f};
    Vector3 cameraPosition{0};
    Vector3 cameraForward{0, 0, 1};
    bool orthographic = false;
    Vector3 lightDirection{0, -1, 0};  // where the light travels
    Color lightColor;
    Color ambientSky, ambientGround;
    uint32_t firstItem = 0, itemCount = 0;
};

struct FrameStats {
    int drawCalls = 0;
    int passes = 0;
    int meshInstances = 0;
    int streamVertices = 0;
    int triangles = 0;
};

struct FrameData {
    int width = 1, height = 1;
    std::vector<RenderPass> passes;
    std::vector<DrawItem> items;
    std::vector<MeshDraw> meshes;
    std::vector<MeshInstance> instances;
    std::vector<StreamDraw> streams;
    std::vector<StreamVertex> vertices;
    std::vector<uint32_t> indices;
    FrameStats stats;

    void Clear() {
        passes.clear();
        items.clear();
        meshes.clear();
        instances.clear();
        streams.clear();
        vertices.clear();
        indices.clear();
        stats = {};
    }
};

inline uint32_t PackColor(const Color& c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::min(1.0f, std::max(0.0f, v)) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

}  // namespace mt
