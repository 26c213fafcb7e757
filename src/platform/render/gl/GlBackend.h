#pragma once
// Draws frames with OpenGL ES 3 (WebGL 2 in the browser) into the framebuffer bound when
// Submit runs. Needs a current context; GPU copies of meshes and pictures are made on first use
// and dropped when unused for a while.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/RenderBackend.h"

namespace mt {

class GlBackend : public RenderBackend {
public:
    GlBackend();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    const char* name() const override { return "gl"; }
    void Submit(const FrameData& frame) override;
    // False (with one error line) when a shader would not build on this GL.
    bool ready();

    // The browser can take the GL context away (a phone reclaiming the GPU) and give it back
    // later: while it is lost nothing is drawn, and once it is back every GPU object is made
    // again from what is still in memory, by every backend, on its next frame.
    static void SetContextLost(bool lost);
    static bool contextLost() { return s_contextLost; }

private:
    struct GpuMesh {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        uint64_t version = 0;
        bool hasShape = false;
        bool hasColor = false;
        uint64_t lastFrame = 0;
    };
    struct GpuTexture {
        uint32_t id = 0;
        uint64_t version = 0;
        uint64_t lastFrame = 0;
    };
    struct Program {
        uint32_t id = 0;
        int viewProjection = -1, texture = -1, toLight = -1, lightColor = -1, ambientSky = -1, ambientGround = -1;
        int cameraPosition = -1, cameraForward = -1, orthographic = -1;
    };

    bool Init();
    // Builds a program and finds its uniforms; false (with the reason logged) when it does not build.
    static bool Link(Program& p, const char* vertexShader, const char* fragmentShader, const char* what);
    // The mesh program, built on first need.
    bool MeshProgramReady();
    // Drops every GPU object name without deleting it: they went with the old context.
    void Forget();
    GpuMesh& MeshFor(const Mesh& mesh);
    uint32_t TextureFor(const Texture* texture);
    void DrawPass(const FrameData& frame, const RenderPass& pass);
    void DrawMesh(const MeshDraw& d, GpuMesh& gpu);
    void DrawStream(const StreamDraw& d);
    void Evict();

    bool _initTried = false;
    bool _ready = false;
    Program _mesh, _stream;
    uint32_t _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    uint32_t _streamVao = 0, _streamVbo = 0, _streamIbo = 0;
    size_t _streamVertexCapacity = 0, _streamIndexCapacity = 0;
    uint32_t _white = 0;
    std::unordered_map<uint64_t, GpuMesh> _meshes;
    std::unordered_map<uint64_t, GpuTexture> _textures;
    uint64_t _frame = 0;
    uint64_t _context = 0;  // the context generation the objects above belong to

    inline static bool s_contextLost = false;
    inline static uint64_t s_contextGeneration = 0;
};

}  // namespace mt
