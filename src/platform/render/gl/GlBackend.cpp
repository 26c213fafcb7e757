/*
 * Draws each frame by keeping GPU copies of meshes and pictures beside the ones in memory and
 * replaying the frame's passes from them. Submit makes sure the GL objects exist, uploads the
 * frame's instances and stream geometry in one go, then lets DrawPass walk the items in order,
 * switching between the mesh and the stream program. MeshFor and TextureFor create or refresh a
 * copy when its version differs, and stamp it with the frame number that Evict later reads. A
 * context generation shared by all backends tells each of them when its GL names have died, so
 * that ready can build everything again.
 */
#include "platform/render/gl/GlBackend.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/gl/GlShaders.h"

namespace mt {
namespace {
// Counted in submitted frames, not in time; Evict compares it with each copy's lastFrame.
constexpr uint64_t kEvictAfterFrames = 600;

// Returns the shader's name, or 0 after logging the driver's message. GL never hands out 0 as a
// shader name, so callers can test the result directly.
GLuint Compile(GLenum type, const char* source, const char* what) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed, so the message still ends properly if the driver writes nothing into it.
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("GL: the ") + what + " shader does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Compiles both stages before testing either, so one run logs the errors of both. Returns 0 on
// failure.
GLuint LinkShaders(const char* vs, const char* fs, const char* what) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vs, what);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, what);
    if (!v || !f) return 0;
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Only marks the shaders for deletion: GL keeps them while they are attached, and they go
    // together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("GL: the ") + what + " program does not link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// With a buffer bound, GL reads the pointer argument of attribute and index calls as a byte
// position in that buffer; this makes such a pointer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// By pointer: in the browser each float handed to glUniform3f becomes a JavaScript number on
// the heap, most of the page's garbage a frame; the vector form reads them from wasm memory.
void Uniform3(int loc, const Vector3& v) {
    const float xyz[3] = {v.x, v.y, v.z};
    glUniform3fv(loc, 1, xyz);
}
void Uniform3(int loc, const Color& c) {
    const float rgb[3] = {c.r, c.g, c.b};
    glUniform3fv(loc, 1, rgb);
}
}  // namespace

GlBackend::GlBackend() = default;

GlBackend::~GlBackend() {
    // Deletes only names made in the context that is current now. After a loss the same numbers
    // may belong to objects made in the new context, so deleting them could destroy another
    // backend's work. Names that are still 0, such as a mesh program never needed, are ignored by
    // GL.
    if (!_initTried || s_contextLost || _context != s_contextGeneration) return;
    for (auto& [id, m] : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : _textures) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &_white);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteVertexArrays(1, &_streamVao);
    glDeleteBuffers(1, &_streamVbo);
    glDeleteBuffers(1, &_streamIbo);
    glDeleteProgram(_mesh.id);
    glDeleteProgram(_stream.id);
}

// Both losing and regaining the context raise the generation. A backend built at generation 0
// finds 2 after one loss and return, so it notices the change even if it submitted nothing in
// between. Repeated reports of the same state change nothing.
void GlBackend::SetContextLost(bool lost) {
    if (lost == s_contextLost) return;
    s_contextLost = lost;
    ++s_contextGeneration;
}

void GlBackend::Forget() {
    _initTried = false;
    _ready = false;
    _mesh = {};
    _stream = {};
    _instanceBuffer = 0;
    // Capacities must fall to zero along with the buffers: otherwise Submit would skip the
    // allocation and write into a new buffer that has no storage. The frame counter is kept, so
    // after a return the mesh program is built on the very next Submit.
    _instanceCapacity = 0;
    _streamVao = _streamVbo = _streamIbo = 0;
    _streamVertexCapacity = _streamIndexCapacity = 0;
    _white = 0;
    _meshes.clear();
    _textures.clear();
}

// Builds lazily and at most once per context: a failed Init leaves _initTried set, so later calls
// return false at once, without compiling or logging again, until the generation changes.
bool GlBackend::ready() {
    if (s_contextLost) return false;
    if (_context != s_contextGeneration) {
        // A context lost since these objects were made: none of them exists any more.
        if (_initTried) Forget();
        // Also taken by a backend first used after an earlier loss; it has nothing to forget and
        // just adopts the present generation.
        _context = s_contextGeneration;
    }
    if (!_initTried) _ready = Init();
    return _ready;
}

bool GlBackend::Init() {
    _initTried = true;
    // The mesh program waits for the first pass that draws a mesh, or the second frame: the boot
    // screen draws only quads and text, and on a first start (no shader cache in the driver yet)
    // compiling it took 4 ms of the first frame.
    if (!Link(_stream, gl::kStreamVertexShader, gl::kStreamFragmentShader, "stream")) return false;
    glGenBuffers(1, &_instanceBuffer);

    glGenVertexArrays(1, &_streamVao);
    glGenBuffers(1, &_streamVbo);
    glGenBuffers(1, &_streamIbo);
    // The vertex array records the attribute layout and the index buffer binding, but not the
    // GL_ARRAY_BUFFER binding. That is why Submit binds this array before touching the indices and
    // binds the vertex buffer itself.
    glBindVertexArray(_streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, _streamVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _streamIbo);
    constexpr auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(StreamVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(StreamVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: a byte of 255 reaches the shader as 1.0. The mode bytes below are not, so a 2
    // arrives as 2.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(StreamVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(StreamVertex, color2)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_UNSIGNED_BYTE, GL_FALSE, stride, Offset(offsetof(StreamVertex, mode)));
    glBindVertexArray(0);

    // One opaque white texel, bound by TextureFor in place of a missing or empty picture, so a
    // draw without a texture needs no program of its own.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// A uniform the program does not have gets location -1, and GL ignores writes to -1. One Program
// struct can therefore serve both programs, though they need not share the same uniforms.
bool GlBackend::Link(Program& p, const char* vertexShader, const char* fragmentShader, const char* what) {
    p.id = LinkShaders(vertexShader, fragmentShader, what);
    if (!p.id) return false;
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    p.toLight = glGetUniformLocation(p.id, "uToLight");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambientSky = glGetUniformLocation(p.id, "uAmbientSky");
    p.ambientGround = glGetUniformLocation(p.id, "uAmbientGround");
    p.cameraPosition = glGetUniformLocation(p.id, "uCameraPosition");
    p.cameraForward = glGetUniformLocation(p.id, "uCameraForward");
    p.orthographic = glGetUniformLocation(p.id, "uOrthographic");
    return true;
}

// Clearing _ready stops the whole backend, stream draws included, and ready keeps answering false
// until a new context comes.
bool GlBackend::MeshProgramReady() {
    if (_mesh.id) return true;
    if (Link(_mesh, gl::kMeshVertexShader, gl::kMeshFragmentShader, "mesh")) return true;
    _ready = false;  // as when the first program fails: nothing more is drawn
    return false;
}

// Finds or makes the GPU copy of a mesh and rebuilds it whole when its version has moved on, so
// whoever edits a mesh must change its version for the edit to show. The reference stays valid
// while other meshes are added, because unordered_map does not move its elements; only Evict and
// Forget remove them.
GlBackend::GpuMesh& GlBackend::MeshFor(const Mesh& mesh) {
    GpuMesh& g = _meshes[mesh.id()];
    g.lastFrame = _frame;
    if (g.vao && g.version == mesh.version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    g.version = mesh.version();
    // Just one blend shape is supported on the GPU: a mesh with none, or with two or more, is
    // uploaded without offsets.
    g.hasShape = mesh.blendShapes.size() == 1;
    // Colour offsets alone are enough to give the mesh a colour column, since they need a base
    // colour to add to.
    g.hasColor = !mesh.colors.empty() || (g.hasShape && !mesh.blendShapes[0].deltaColors.empty());
    // Interleaved: position, normal, uv, then the colour and the blend shape's offsets when used.
    const size_t floats = 8 + (g.hasColor ? 4 : 0) + (g.hasShape ? 6 : 0) + (g.hasShape && g.hasColor ? 4 : 0);
    std::vector<float> data;
    data.reserve(mesh.vertexCount() * floats);
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        const Vector3& p = mesh.vertices[i];
        // Arrays shorter than the vertex list are filled up vertex by vertex, here with a normal
        // pointing up, so each vertex has the same number of floats.
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0);
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        if (g.hasColor) {
            const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color();
            data.insert(data.end(), {c.r, c.g, c.b, c.a});
        }
        if (!g.hasShape) continue;
        const BlendShape& s = mesh.blendShapes[0];
        const Vector3 dp = i < s.deltaVertices.size() ? s.deltaVertices[i] : Vector3(0);
        const Vector3 dn = i < s.deltaNormals.size() ? s.deltaNormals[i] : Vector3(0);
        data.insert(data.end(), {dp.x, dp.y, dp.z, dn.x, dn.y, dn.z});
        if (g.hasColor) {
            const Color dc = i < s.deltaColors.size() ? s.deltaColors[i] : Color(0, 0, 0, 0);
            data.insert(data.end(), {dc.r, dc.g, dc.b, dc.a});
        }
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // Must come after the vertex array is bound, since this binding is stored in it and drawing
    // relies on it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(floats * sizeof(float));
    // Offsets advance in the order the loop above wrote the floats, so the two must change
    // together. With colour and shape, a vertex has 22 floats, 88 bytes: position at byte 0,
    // normal at 12, uv at 24, colour at 32, shape offsets at 48 and 60, colour offsets at 72.
    size_t at = 0;
    auto attribute = [&](GLuint index, int size) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, Offset(at * sizeof(float)));
        at += static_cast<size_t>(size);
    };
    attribute(0, 3);
    attribute(1, 3);
    attribute(2, 2);
    if (g.hasColor) attribute(11, 4);
    else glDisableVertexAttribArray(11);
    if (g.hasShape) {
        attribute(3, 3);
        attribute(4, 3);
    } else {
        // A mesh may lose its shape or colours between versions while keeping its vertex array, so
        // the old attributes have to be switched off.
        glDisableVertexAttribArray(3);
        glDisableVertexAttribArray(4);
    }
    if (g.hasShape && g.hasColor) attribute(12, 4);
    else glDisableVertexAttribArray(12);
    // Per-instance attributes read the shared instance buffer; offsets are set per draw.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Locations 5 to 8 take the columns of the model matrix, 9 the colour and 10 the params.
    // Divisor 1 makes them advance once per instance instead of once per vertex.
    for (GLuint a = 5; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return g;
}

// Returns a texture name, uploading the picture first if it is new or its version changed. An
// upload binds to the active unit, which Submit has set to 0.
uint32_t GlBackend::TextureFor(const Texture* t) {
    if (!t || t->width <= 0 || t->height <= 0) return _white;
    GpuTexture& g = _textures[t->id()];
    g.lastFrame = _frame;
    if (g.id && g.version == t->version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.version = t->version();
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel picture 5 pixels
    // wide would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool single = t->channels == 1;
    glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, t->width, t->height, 0, single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (t->mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps; without this line a larger picture
        // lacking them would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return g.id;
}

void GlBackend::Submit(const FrameData& frame) {
    if (!ready()) return;
    ++_frame;
    // The counter was just raised, so the first frame is 1 and skips this, leaving the mesh
    // program to DrawPass if it is needed.
    if (_frame > 1 && !MeshProgramReady()) return;
    // One upload per frame of every instance and every stream vertex.
    if (!frame.instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        const size_t bytes = frame.instances.size() * sizeof(MeshInstance);
        // Grows to twice the need: 1000 bytes allocate 2000, and a later frame of 1500 reuses
        // them. The buffer keeps its name, so vertex arrays that refer to it remain valid.
        if (bytes > _instanceCapacity) {
            _instanceCapacity = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), frame.instances.data());
    }
    if (!frame.vertices.empty()) {
        // Bound first because the index uploads below go to whichever index buffer the current
        // vertex array holds.
        glBindVertexArray(_streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, _streamVbo);
        const size_t vbytes = frame.vertices.size() * sizeof(StreamVertex);
        if (vbytes > _streamVertexCapacity) {
            _streamVertexCapacity = vbytes * 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_streamVertexCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), frame.vertices.data());
        const size_t ibytes = frame.indices.size() * sizeof(uint32_t);
        if (ibytes > _streamIndexCapacity) {
            _streamIndexCapacity = ibytes * 2;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_streamIndexCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), frame.indices.data());
        glBindVertexArray(0);
    }
    glActiveTexture(GL_TEXTURE0);
    for (const RenderPass& pass : frame.passes) DrawPass(frame, pass);

    // Leave the state the app's frame code expects.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, frame.width, frame.height);
    // Runs after all passes, when no reference from MeshFor is in use.
    if (_frame % 120 == 0) Evict();
}

void GlBackend::DrawPass(const FrameData& frame, const RenderPass& pass) {
    glViewport(pass.x, pass.y, pass.width, pass.height);
    if (pass.clear != CameraClear::Nothing) {
        // glClear ignores the viewport, so the scissor confines it to this pass's rectangle. It
        // does obey the depth mask, which an earlier stream or transparent draw leaves off, hence
        // the line that turns it on.
        glEnable(GL_SCISSOR_TEST);
        glScissor(pass.x, pass.y, pass.width, pass.height);
        glDepthMask(GL_TRUE);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (pass.clear == CameraClear::SolidColor) {
            glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1.0f);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }
    const Matrix4 vp = pass.projection * pass.view;

    bool meshes = false;
    // Stops at the first mesh found; a pass without one neither builds the mesh program nor sets
    // its uniforms.
    for (uint32_t i = pass.firstItem; i < pass.firstItem + pass.itemCount && !meshes; ++i) meshes = frame.items[i].mesh;
    if (meshes) {
        if (!MeshProgramReady()) return;
        glUseProgram(_mesh.id);
        glUniformMatrix4fv(_mesh.viewProjection, 1, GL_FALSE, &vp[0][0]);
        glUniform1i(_mesh.texture, 0);
        Uniform3(_mesh.toLight, -glm::normalize(pass.lightDirection));
        Uniform3(_mesh.lightColor, pass.lightColor);
        Uniform3(_mesh.ambientSky, pass.ambientSky);
        Uniform3(_mesh.ambientGround, pass.ambientGround);
        Uniform3(_mesh.cameraPosition, pass.cameraPosition);
        Uniform3(_mesh.cameraForward, pass.cameraForward);
        glUniform1f(_mesh.orthographic, pass.orthographic ? 1.0f : 0.0f);
    }
    glUseProgram(_stream.id);
    glUniformMatrix4fv(_stream.viewProjection, 1, GL_FALSE, &vp[0][0]);
    glUniform1i(_stream.texture, 0);

    // No program has the name 0, so the first item always selects its own, whichever was left
    // bound by the uniform setup.
    uint32_t current = 0;
    // Items are drawn strictly in list order. Blended items depend on it, since they write no
    // depth that could sort them out.
    for (uint32_t i = pass.firstItem; i < pass.firstItem + pass.itemCount; ++i) {
        const DrawItem& item = frame.items[i];
        if (item.mesh) {
            const MeshDraw& d = frame.meshes[item.index];
            if (!d.mesh) continue;
            // Fetched before DrawMesh binds anything, because a rebuild ends with no vertex array
            // bound.
            GpuMesh& gpu = MeshFor(*d.mesh);
            if (current != _mesh.id) glUseProgram(current = _mesh.id);
            DrawMesh(d, gpu);
        } else {
            if (current != _stream.id) glUseProgram(current = _stream.id);
            DrawStream(frame.streams[item.index]);
        }
    }
}

void GlBackend::DrawMesh(const MeshDraw& d, GpuMesh& gpu) {
    // Transparent meshes test depth but do not write it, so they hide behind opaque ones without
    // blocking what is drawn later. The additive flag counts only for them.
    const bool transparent = d.flags & kDrawTransparent;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        glEnable(GL_BLEND);
        // Leaves the target's alpha as it was. In the ordinary blend below, alpha accumulates
        // instead: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        if (d.flags & kDrawAdditive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (d.flags & kDrawDoubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The view flips Z (the camera looks along +Z), which turns outward faces clockwise on
        // screen; a mirrored object turns them back.
        glFrontFace((d.flags & kDrawMirrored) ? GL_CCW : GL_CW);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(d.texture));
    glBindVertexArray(gpu.vao);
    // Constant values for the attributes the mesh does not carry.
    if (!gpu.hasShape) {
        glVertexAttrib3f(3, 0, 0, 0);
        glVertexAttrib3f(4, 0, 0, 0);
    }
    // GL's own default is 0, 0, 0, 1, so an uncoloured mesh would otherwise read black.
    if (!gpu.hasColor) glVertexAttrib4f(11, 1, 1, 1, 1);
    if (!gpu.hasShape || !gpu.hasColor) glVertexAttrib4f(12, 0, 0, 0, 0);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // ES 3.0 has no draw call that takes a first instance, so the attribute pointers are moved
    // instead: firstInstance 3 starts them three MeshInstance sizes into the buffer.
    const size_t base = static_cast<size_t>(d.firstInstance) * sizeof(MeshInstance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(5 + c, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, model) + c * sizeof(Vector4)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, params)));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(d.range.indexCount), GL_UNSIGNED_INT,
                            Offset(static_cast<size_t>(d.range.firstIndex) * sizeof(uint32_t)), static_cast<GLsizei>(d.instanceCount));
}

// Draws a range of the shared stream buffers. Depth is never written, so overlapping quads layer
// by draw order, and culling is off so they show from both sides.
void GlBackend::DrawStream(const StreamDraw& d) {
    if (d.flags & kDrawNoDepthTest) glDisable(GL_DEPTH_TEST);
    else glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The stream's colours are premultiplied.
    if (d.flags & kDrawAdditive) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, TextureFor(d.texture));
    glBindVertexArray(_streamVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT, Offset(static_cast<size_t>(d.firstIndex) * sizeof(uint32_t)));
}

// Drops copies unused for more than 600 frames. As Submit calls this every 120 frames, a mesh last
// drawn in frame 100 stays at frame 600 and goes at 720. One drawn again afterwards is simply
// uploaded anew.
void GlBackend::Evict() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        GpuMesh& m = it->second;
        if (m.lastFrame + kEvictAfterFrames >= _frame) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        it = _meshes.erase(it);
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.lastFrame + kEvictAfterFrames >= _frame) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = _textures.erase(it);
    }
}

}  // namespace mt
