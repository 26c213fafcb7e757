#pragma once
// Walks the cameras, renderers and canvases and writes the frame the backends draw:
//   per camera (by depth): opaque meshes batched by mesh and state, then transparent things
//   far to near (meshes, sprites, text, lines, particles, canvases drawn by that camera);
//   then overlay canvases by sorting order.
// Everything it keeps is reused from frame to frame.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/FrameData.h"
#include "platform/render/InterfaceDrawing.h"

namespace mt {

class Camera;
class Renderer;
class MeshRenderer;
class SpriteRenderer;
class TextMesh;
class LineRenderer;
class ParticleSystem;
class Transform;
struct Rect;

class FrameBuilder final : private InterfaceWriter {
public:
    void Build(FrameData& out);

private:
    // What the interface's surfaces draw with (InterfaceDrawing).
    void Picture(const Vector3 corners[4], const Texture* texture, const Color& color) override;
    void Glyphs(Font& font, std::span<const GlyphQuad> glyphs, const Matrix4& m, const Color& color, const Color& outlineColor,
                float outlineWidth) override;
    void DrawSurface(const void* key, uint8_t flags, FrameData& out);

    struct Opaque {
        uint64_t meshId;
        uint64_t textureId;
        uint32_t firstIndex;
        uint8_t flags;
        const Mesh* mesh;
        const Texture* texture;
        SubMesh range;
        MeshInstance instance;
    };
    enum class ItemKind : uint8_t { Mesh, Sprite, Text, Line, Particles, Canvas };
    struct Transparent {
        int queue;
        int order;
        float distance;
        uint32_t sequence;
        ItemKind kind;
        const void* object;
        uint32_t subMesh;
    };
    struct ViewInfo {
        Vector3 position, forward, right, up;
        bool orthographic;
        uint32_t layerMask;
    };

    void BuildCamera(Camera& camera, FrameData& out);
    void BuildOverlay(FrameData& out);
    void Collect(Renderer& r);
    void CollectMesh(MeshRenderer& r);
    const Mesh* DrawableMesh(MeshRenderer& r, float& gpuWeight);
    void EmitOpaque(FrameData& out);
    void EmitTransparent(FrameData& out);
    void EmitMesh(const Transparent& t, FrameData& out);
    void AddSprite(const SpriteRenderer& s, FrameData& out);
    void AddText(const TextMesh& t, FrameData& out);
    void AddLine(const LineRenderer& l, FrameData& out);
    void AddParticles(const ParticleSystem& p, FrameData& out);
    // Stream geometry: starts or extends a run of the same picture and state.
    void BeginStream(const Texture* texture, uint8_t flags, FrameData& out);
    void EndStream(FrameData& out);
    void Quad(const Vector3 corners[4], const Vector2 uvs[4], uint32_t color, StreamMode mode, FrameData& out,
              uint32_t color2 = 0, uint8_t outline = 0);
    void AddGlyphs(Font& font, std::span<const GlyphQuad> glyphs, const Matrix4& m, uint32_t color, uint32_t outlineColor,
                   float outlineWidth, uint8_t flags, FrameData& out);

    ViewInfo _view{};
    std::vector<Camera*> _cameras;
    std::vector<InterfaceSurface> _surfaces;  // the interface's, listed once a frame
    std::vector<const InterfaceSurface*> _overlays;
    // Where the surface being drawn writes, with which flags.
    FrameData* _surfaceOut = nullptr;
    uint8_t _surfaceFlags = 0;
    std::vector<Opaque> _opaque;
    std::vector<Transparent> _transparent;
    std::vector<GlyphQuad> _glyphs;
    std::vector<Vector3> _points;
    uint32_t _sequence = 0;
    uint32_t _passFirstItem = 0;
    // Meshes with several blend shapes are mixed on the CPU, kept per renderer.
    struct Blended {
        Mesh mesh;
        uint64_t sourceId = 0, sourceVersion = 0, weightsVersion = UINT64_MAX;
        uint32_t generation = 0;
        uint64_t lastFrame = 0;
    };
    std::unordered_map<uint32_t, Blended> _blended;  // by renderer slot
    uint64_t _frame = 0;
};

}  // namespace mt
