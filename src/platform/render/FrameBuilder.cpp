/*
 * Turns the active cameras, the renderers and the interface surfaces into one FrameData, a flat
 * list of items cut into passes. An item is either an instanced mesh draw or a run of indices in a
 * vertex stream shared by sprites, text, lines, particles and interface pictures. Each camera pass
 * sorts what it sees into an opaque and a transparent list, then emits the opaque one first; a
 * last pass without depth test holds the overlay surfaces. The view, both lists and the first item
 * of the pass are members refilled for each camera, so they must be set before anything is
 * emitted. A stream run stays open while neighbours fit it, and its index count is right only once
 * EndStream has closed it.
 */
#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineBuilder.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderSettings.h"
#include "platform/core/Screen.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace mt {
namespace {

// The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
// amount, is undefined. With mask 5 (binary 101), layer 2 is visible and layer 1 is not.
bool LayerVisible(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> static_cast<uint32_t>(layer)) & 1u; }

// Null means untextured. The raw pointer carries no ownership, yet it is stored in the frame's
// draws, so the texture has to outlive their use.
const Texture* TextureNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    return RenderAssets::Sprite(name).get();
}

// With w = 1 the matrix's translation takes effect. The resulting w is dropped without a divide,
// so this suits object transforms, not projections.
Vector3 Apply(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1)); }

// Stable and allocation-free for the handful of cameras and canvases a scene has.
template <class T, class Less>
void InsertionSort(std::vector<T>& v, Less less) {
    // Neighbours swap only when the later one is strictly less, which is what keeps equal elements
    // in order; pass a strict comparison, not <=.
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t j = i; j > 0 && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}

// Clamping precedes the cast because converting an out-of-range float to a byte is undefined.
// Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
uint8_t OutlineByte(float w) { return static_cast<uint8_t>(std::clamp(w, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Mesh pointers written to the frame may refer to the copies in _blended, which this builder owns,
// so the frame must not be used after the builder is gone.
void FrameBuilder::Build(FrameData& out) {
    ++_frame;
    out.Clear();
    out.width = Screen::width();
    out.height = Screen::height();

    // Cameras by depth; equal depths keep their creation order.
    std::vector<Camera*>& cameras = _cameras;
    cameras.clear();
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled() && !c->destroyed()) cameras.push_back(c);
    InsertionSort(cameras, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Gathered once per frame, before the cameras. Each camera picks its own surfaces from the
    // list and BuildOverlay keeps pointers into it, so it must not grow after this point.
    _surfaces.clear();
    if (InterfaceDrawing* drawing = InterfaceDrawing::current()) drawing->Surfaces(_surfaces);
    for (Camera* c : cameras) BuildCamera(*c, out);
    BuildOverlay(out);

    // Counted from the finished passes, since one item is one draw call however many instances or
    // quads it holds. Triangles do count instances: 36 indices drawn 10 times give 12 * 10 = 120.
    for (const RenderPass& p : out.passes) out.stats.drawCalls += static_cast<int>(p.itemCount);
    out.stats.passes = static_cast<int>(out.passes.size());
    out.stats.meshInstances = static_cast<int>(out.instances.size());
    out.stats.streamVertices = static_cast<int>(out.vertices.size());
    for (const MeshDraw& m : out.meshes) out.stats.triangles += static_cast<int>(m.range.indexCount / 3 * m.instanceCount);
    for (const StreamDraw& s : out.streams) out.stats.triangles += static_cast<int>(s.indexCount / 3);

    // Forget CPU-blended copies of renderers that stopped drawing.
    if (_frame % 120 == 0)
        std::erase_if(_blended, [this](const auto& kv) { return kv.second.lastFrame + 120 < _frame; });
}

// Appends one pass and the items it covers. Nothing is clipped against the view volume here;
// renderers are left out by drawability and layer alone.
void FrameBuilder::BuildCamera(Camera& cam, FrameData& out) {
    RenderPass pass;
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // The camera's rect is a fraction of the screen, and the cast drops any part of a pixel: x =
    // 0.5 on a screen 1921 wide starts at 960.
    pass.x = static_cast<int>(cam.rect.x * sw);
    pass.y = static_cast<int>(cam.rect.y * sh);
    pass.width = cam.pixelWidth();
    pass.height = cam.pixelHeight();
    pass.clear = cam.clearFlags;
    pass.clearColor = cam.backgroundColor;
    pass.view = cam.ViewMatrix();
    pass.projection = cam.ProjectionMatrix();
    const Transform& ct = cam.transform();
    pass.cameraPosition = ct.position();
    pass.cameraForward = ct.forward();
    pass.orthographic = cam.orthographic;
    // Intensity is folded into the colour, so the pass carries no separate strength. Without a
    // main light the defaults from RenderSettings stand in, their direction normalized because a
    // setting may have any length.
    if (const Light* light = Light::main()) {
        pass.lightDirection = light->transform().forward();
        pass.lightColor = Color(light->color.r * light->intensity, light->color.g * light->intensity, light->color.b * light->intensity);
    } else {
        pass.lightDirection = glm::normalize(RenderSettings::defaultLightDirection);
        const float k = RenderSettings::defaultLightIntensity;
        const Color& c = RenderSettings::defaultLightColor;
        pass.lightColor = Color(c.r * k, c.g * k, c.b * k);
    }
    pass.ambientSky = RenderSettings::ambientSky;
    pass.ambientGround = RenderSettings::ambientGround;
    pass.firstItem = static_cast<uint32_t>(out.items.size());
    // BeginStream and EmitMesh compare against this before joining an earlier draw, so it must be
    // set before the first item of the pass is emitted.
    _passFirstItem = pass.firstItem;

    const Quaternion rot = ct.rotation();
    // The camera looks along its local +Z. Right and up are kept as well, for building particles
    // that face the view.
    _view = {pass.cameraPosition, rot * Vector3(0, 0, 1), rot * Vector3(1, 0, 0), rot * Vector3(0, 1, 0), cam.orthographic,
             static_cast<uint32_t>(cam.cullingMask)};

    _opaque.clear();
    _transparent.clear();
    // Numbers the transparent entries in the order they are collected, to break ties in a sort
    // that is not stable by itself.
    _sequence = 0;
    for (Renderer* r : Renderer::all()) {
        if (!r->IsDrawable() || !LayerVisible(_view.layerMask, r->gameObject().layer())) continue;
        Collect(*r);
    }
    for (const InterfaceSurface& s : _surfaces) {
        if (s.camera != &cam || !LayerVisible(_view.layerMask, s.layer)) continue;
        // A world-space surface is sorted by its depth along the view axis, like a renderer;
        // others bring their own distance. Queue 0 places both among sprites and text, so
        // sortingOrder can interleave them.
        const float d = s.worldSpace ? glm::dot(s.position - _view.position, _view.forward) : s.distance;
        _transparent.push_back({0, s.sortingOrder, d, _sequence++, ItemKind::Canvas, s.key, 0});
    }
    EmitOpaque(out);
    EmitTransparent(out);
    // Taken only after EmitTransparent, whose closing EndStream may remove a last run that
    // received no indices.
    pass.itemCount = static_cast<uint32_t>(out.items.size()) - pass.firstItem;
    out.passes.push_back(pass);
}

// Adds no pass when there is no overlay surface. Surfaces are drawn in rising sortingOrder without
// depth test, so a later one covers an earlier one. _view still holds the last camera here, and
// the drawing calls used by surfaces do not read it.
void FrameBuilder::BuildOverlay(FrameData& out) {
    std::vector<const InterfaceSurface*>& overlays = _overlays;
    overlays.clear();
    for (const InterfaceSurface& s : _surfaces)
        if (!s.camera && !s.nested) overlays.push_back(&s);  // nested ones draw with their root
    if (overlays.empty()) return;
    InsertionSort(overlays, [](const InterfaceSurface* a, const InterfaceSurface* b) { return a->sortingOrder < b->sortingOrder; });
    RenderPass pass;
    pass.width = Screen::width();
    pass.height = Screen::height();
    // One unit is one pixel, with the origin at the bottom left and y up.
    pass.projection = glm::ortho(0.0f, static_cast<float>(pass.width), 0.0f, static_cast<float>(pass.height), -1000.0f, 1000.0f);
    pass.orthographic = true;
    pass.firstItem = static_cast<uint32_t>(out.items.size());
    _passFirstItem = pass.firstItem;
    for (const InterfaceSurface* s : overlays) DrawSurface(s->key, kDrawNoDepthTest, out);
    EndStream(out);
    pass.itemCount = static_cast<uint32_t>(out.items.size()) - pass.firstItem;
    out.passes.push_back(pass);
}

// Distance is measured along the view axis, not straight to the object: for a camera at the origin
// looking along +Z, an object at (3, 0, 4) is at 4, not 5. Kinds other than meshes get queue 0 and
// so draw before transparent meshes with a positive render queue.
void FrameBuilder::Collect(Renderer& r) {
    const float distance = glm::dot(r.transform().position() - _view.position, _view.forward);
    switch (r.kind()) {
        case RendererKind::Mesh:
        case RendererKind::SkinnedMesh: CollectMesh(static_cast<MeshRenderer&>(r)); return;
        case RendererKind::Sprite: _transparent.push_back({0, r.sortingOrder, distance, _sequence++, ItemKind::Sprite, &r, 0}); return;
        case RendererKind::Text: _transparent.push_back({0, r.sortingOrder, distance, _sequence++, ItemKind::Text, &r, 0}); return;
        case RendererKind::Line: {
            // World-space points may lie far from the object: sort by their middle.
            const auto& line = static_cast<const LineRenderer&>(r);
            float d = distance;
            if (line.useWorldSpace && line.positionCount() > 0) {
                // The middle of the bounding box is used, not the mean, so a cluster of points
                // does not pull it: x values 0, 1 and 10 give 5.
                Vector3 lo = line.positions()[0], hi = lo;
                for (const Vector3& p : line.positions()) {
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
                d = glm::dot((lo + hi) * 0.5f - _view.position, _view.forward);
            }
            _transparent.push_back({0, r.sortingOrder, d, _sequence++, ItemKind::Line, &r, 0});
            return;
        }
        case RendererKind::Particles:
            if (static_cast<ParticleSystem&>(r).particleCount() > 0)
                _transparent.push_back({0, r.sortingOrder, distance, _sequence++, ItemKind::Particles, &r, 0});
            return;
    }
}

// Returns the mesh to draw, or null if the renderer has none. Plain meshes come back as they are;
// a skinned mesh with one blend shape also sets gpuWeight, where a weight of 50 becomes 0.5; with
// several shapes a blended copy is returned and gpuWeight stays 0. Transparent meshes ask twice
// per camera, and the second call finds the copy up to date.
const Mesh* FrameBuilder::DrawableMesh(MeshRenderer& r, float& gpuWeight) {
    gpuWeight = 0;
    const Mesh* mesh = r.mesh.get();
    if (!mesh || r.kind() != RendererKind::SkinnedMesh || mesh->blendShapes.empty()) return mesh;
    const auto& skin = static_cast<const SkinnedMeshRenderer&>(r);
    if (mesh->blendShapes.size() == 1) {
        // One shape mixes on the GPU, so every cell's border still draws in one batch.
        gpuWeight = skin.GetBlendShapeWeight(0) / 100.0f;
        return mesh;
    }
    Blended& b = _blended[r.Slot()];
    // The copy is rebuilt only if the renderer's generation, the source mesh or the weights differ
    // from those it was made with. The slot alone is not enough as a key, hence the generation.
    if (b.generation != r.Generation() || b.sourceId != mesh->id() || b.sourceVersion != mesh->version() ||
        b.weightsVersion != skin.weightsVersion()) {
        b.mesh.vertices.clear();
        mesh->Blend(skin.blendShapeWeights(), b.mesh.vertices, b.mesh.normals, b.mesh.colors);
        b.mesh.uv = mesh->uv;
        b.mesh.indices = mesh->indices;
        b.mesh.subMeshes = mesh->subMeshes;
        // The copy is refilled in place, so its address stays the same while its contents change.
        // The mark comes after the last array is written.
        b.mesh.MarkChanged();
        b.generation = r.Generation();
        b.sourceId = mesh->id();
        b.sourceVersion = mesh->version();
        b.weightsVersion = skin.weightsVersion();
    }
    // Stamped on reuse as well as on rebuild, since Build drops copies by this number: at frame
    // 240 a copy last used in frame 119 goes, and one used in frame 120 stays.
    b.lastFrame = _frame;
    return &b.mesh;
}

// Opaque submeshes are queued with their instance data complete. Transparent ones store just the
// renderer and submesh index, and EmitMesh works out the rest after sorting.
void FrameBuilder::CollectMesh(MeshRenderer& r) {
    float weight = 0;
    const Mesh* mesh = DrawableMesh(r, weight);
    if (!mesh || mesh->indices.empty()) return;
    const Matrix4 model = r.transform().LocalToWorldMatrix();
    // A negative determinant means the transform reverses triangle winding. Scale (-1, 1, 1) does
    // so; (-1, -1, 1) is a half turn and does not.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    // Submeshes pair with materials by index and the shorter list decides: three submeshes with
    // two materials leave the third undrawn.
    const size_t subs = std::min(mesh->subMeshCount(), r.materialCount());
    for (size_t i = 0; i < subs; ++i) {
        const Material& m = r.sharedMaterial(i);
        if (m.color.a <= 0.0f) continue;  // faded out completely
        const SubMesh range = mesh->subMesh(i);
        if (range.indexCount == 0) continue;
        if (m.IsTransparent()) {
            // Measured at the centre of the mesh's bounds, as the object's own position may lie
            // well away from its geometry.
            const float distance = glm::dot(Apply(model, mesh->bounds().center) - _view.position, _view.forward);
            _transparent.push_back({m.renderQueue, r.sortingOrder, distance, _sequence++, ItemKind::Mesh, &r, static_cast<uint32_t>(i)});
            continue;
        }
        const Texture* tex = TextureNamed(m.texture);
        uint8_t flags = 0;
        if (m.doubleSided) flags |= kDrawDoubleSided;
        if (mirrored) flags |= kDrawMirrored;
        const float emission = m.shader == ShaderKind::Unlit ? 1.0f : m.emission;
        // The key doubles the mesh id and adds 1 for a mesh with a single blend shape, whatever
        // its weight: with id 7, weights 0 and 0.6 both give 15. The weight travels with the
        // instance, so differing weights still share a draw.
        _opaque.push_back({mesh->id() * 2 + (weight != 0 || mesh->blendShapes.size() == 1 ? 1 : 0), tex ? tex->id() : 0, range.firstIndex, flags,
                           mesh, tex, range, {model, m.color, Vector4(weight, m.smoothness, emission, 0)}});
        (void)r;
    }
}

// Sorting brings like entries together, and each run becomes one instanced draw; distance plays no
// part. Entries A A A B B in an empty frame give two draws, with first instance 0 and count 3,
// then first instance 3 and count 2.
void FrameBuilder::EmitOpaque(FrameData& out) {
    std::sort(_opaque.begin(), _opaque.end(), [](const Opaque& a, const Opaque& b) {
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        if (a.firstIndex != b.firstIndex) return a.firstIndex < b.firstIndex;
        if (a.textureId != b.textureId) return a.textureId < b.textureId;
        return a.flags < b.flags;
    });
    for (size_t i = 0; i < _opaque.size();) {
        const Opaque& head = _opaque[i];
        MeshDraw d;
        d.mesh = head.mesh;
        d.texture = head.texture;
        d.range = head.range;
        d.flags = head.flags;
        d.firstInstance = static_cast<uint32_t>(out.instances.size());
        size_t j = i;
        // Mesh pointer and index count are checked although the sort ignores them; a difference
        // there merely splits a run. The head matches itself, so j moves on at least one and the
        // outer loop ends.
        while (j < _opaque.size() && _opaque[j].mesh == head.mesh && _opaque[j].firstIndex == head.firstIndex &&
               _opaque[j].range.indexCount == head.range.indexCount && _opaque[j].textureId == head.textureId && _opaque[j].flags == head.flags) {
            out.instances.push_back(_opaque[j].instance);
            ++j;
        }
        d.instanceCount = static_cast<uint32_t>(j - i);
        out.items.push_back({true, static_cast<uint32_t>(out.meshes.size())});
        out.meshes.push_back(d);
        i = j;
    }
}

// Queue outranks sorting order, which outranks distance: an object with order 1 at distance 50
// draws over one with order 0 at distance 2. The sequence number settles full ties, so equal
// objects do not swap places between frames.
void FrameBuilder::EmitTransparent(FrameData& out) {
    std::sort(_transparent.begin(), _transparent.end(), [](const Transparent& a, const Transparent& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;  // far first
        return a.sequence < b.sequence;
    });
    for (const Transparent& t : _transparent) {
        switch (t.kind) {
            // The run must be closed before the mesh is added, because EndStream looks at the last
            // item only and would no longer find it.
            case ItemKind::Mesh: EndStream(out); EmitMesh(t, out); break;
            case ItemKind::Sprite: AddSprite(*static_cast<const SpriteRenderer*>(t.object), out); break;
            case ItemKind::Text: AddText(*static_cast<const TextMesh*>(t.object), out); break;
            case ItemKind::Line: AddLine(*static_cast<const LineRenderer*>(t.object), out); break;
            case ItemKind::Particles: AddParticles(*static_cast<const ParticleSystem*>(t.object), out); break;
            case ItemKind::Canvas: DrawSurface(t.object, 0, out); break;
        }
    }
    EndStream(out);
}

// Rebuilds what CollectMesh left out. The mesh is not checked for null, because only renderers
// that had one were queued.
void FrameBuilder::EmitMesh(const Transparent& t, FrameData& out) {
    auto& r = *const_cast<MeshRenderer*>(static_cast<const MeshRenderer*>(t.object));
    float weight = 0;
    const Mesh* mesh = DrawableMesh(r, weight);
    const Material& m = r.sharedMaterial(t.subMesh);
    const Matrix4 model = r.transform().LocalToWorldMatrix();
    MeshDraw d;
    d.mesh = mesh;
    d.texture = TextureNamed(m.texture);
    d.range = mesh->subMesh(t.subMesh);
    d.flags = kDrawTransparent;
    if (m.doubleSided) d.flags |= kDrawDoubleSided;
    if (glm::determinant(glm::mat3(model)) < 0) d.flags |= kDrawMirrored;
    if (m.blend == BlendMode::Additive) d.flags |= kDrawAdditive;
    const float emission = m.shader == ShaderKind::Unlit ? 1.0f : m.emission;
    // A see-through mesh right after one of the same kind joins its draw: sorted far to near,
    // the wings of a row of bees follow one another and need not cost a draw each.
    if (out.items.size() > _passFirstItem && out.items.back().mesh) {
        MeshDraw& last = out.meshes[out.items.back().index];
        // Only the last item is tried, so joining never changes the far-to-near order. The new
        // instance must also land right behind the draw's own: first instance 4 and count 3
        // require 7 instances so far. Colour and blend weight are per instance and may differ.
        if (last.mesh == mesh && last.texture == d.texture && last.flags == d.flags &&
            last.range.firstIndex == d.range.firstIndex && last.range.indexCount == d.range.indexCount &&
            last.firstInstance + last.instanceCount == out.instances.size()) {
            out.instances.push_back({model, m.color, Vector4(weight, m.smoothness, emission, 0)});
            ++last.instanceCount;
            return;
        }
    }
    d.firstInstance = static_cast<uint32_t>(out.instances.size());
    d.instanceCount = 1;
    out.instances.push_back({model, m.color, Vector4(weight, m.smoothness, emission, 0)});
    out.items.push_back({true, static_cast<uint32_t>(out.meshes.size())});
    out.meshes.push_back(d);
}

// Call this before appending indices: it either continues the last run or opens a new one at the
// current end of the index buffer.
void FrameBuilder::BeginStream(const Texture* texture, uint8_t flags, FrameData& out) {
    // Runs never reach back into an earlier pass: it has another view.
    if (out.items.size() > _passFirstItem && !out.items.back().mesh) {
        StreamDraw& last = out.streams[out.items.back().index];
        // An untextured run fits any texture, as the drawing mode is stored in each vertex. A
        // solid quad followed by glyphs from atlas A stays one run, which takes on A; a picture
        // with texture B then starts another.
        const bool textureFits = !texture || !last.texture || texture == last.texture;
        if (last.flags == flags && textureFits) {
            if (texture) last.texture = texture;
            return;
        }
    }
    // Closing comes first because it may remove an empty run, which changes the index the new one
    // gets.
    EndStream(out);
    StreamDraw d;
    d.texture = texture;
    d.flags = flags;
    d.firstIndex = static_cast<uint32_t>(out.indices.size());
    out.items.push_back({false, static_cast<uint32_t>(out.streams.size())});
    out.streams.push_back(d);
}

// Sets the run's index count, or removes the run if nothing was added, so callers may open one
// before knowing whether they will draw. Closing a run again without new indices yields the same
// count, which makes repeated calls harmless, even across passes.
void FrameBuilder::EndStream(FrameData& out) {
    if (out.items.empty() || out.items.back().mesh) return;
    StreamDraw& last = out.streams[out.items.back().index];
    last.indexCount = static_cast<uint32_t>(out.indices.size()) - last.firstIndex;
    if (last.indexCount == 0) {
        out.streams.pop_back();
        out.items.pop_back();
    }
}

// Needs an open run. Corners go round the edge, with uv in the same order, and indices count from
// the start of the shared vertex buffer: with 8 vertices present they are 8, 9, 10 and 8, 10, 11.
void FrameBuilder::Quad(const Vector3 c[4], const Vector2 uv[4], uint32_t color, StreamMode mode, FrameData& out, uint32_t color2,
                        uint8_t outline) {
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (int i = 0; i < 4; ++i) {
        StreamVertex v{};
        v.position = c[i];
        v.uv = uv[i];
        v.color = color;
        v.color2 = color2;
        v.mode = static_cast<uint8_t>(mode);
        v.outline = outline;
        out.vertices.push_back(v);
    }
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void FrameBuilder::AddSprite(const SpriteRenderer& s, FrameData& out) {
    if (s.color.a <= 0 || s.sprite.empty()) return;
    const Texture* tex = TextureNamed(s.sprite);
    if (!tex) return;
    BeginStream(tex, 0, out);
    const Matrix4 m = s.transform().LocalToWorldMatrix();
    const Vector2 h = s.size * 0.5f;
    const Vector3 c[4] = {Apply(m, {-h.x, -h.y, 0}), Apply(m, {h.x, -h.y, 0}), Apply(m, {h.x, h.y, 0}), Apply(m, {-h.x, h.y, 0})};
    // Flipping swaps texture coordinates and leaves the corners alone, so the winding does not
    // change. With flipX, u runs from 1 at the left to 0 at the right.
    const float u0 = s.flipX ? 1.0f : 0.0f, u1 = 1 - u0;
    const float v0 = s.flipY ? 0.0f : 1.0f, v1 = 1 - v0;  // v runs down the picture
    const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Quad(c, uv, PackColor(s.color), StreamMode::Picture, out);
}

// Shared by scene text and interface text. The glyph quads are already laid out, and m carries
// them to their final place.
void FrameBuilder::AddGlyphs(Font& font, std::span<const GlyphQuad> glyphs, const Matrix4& m, uint32_t color, uint32_t outlineColor,
                             float outlineWidth, uint8_t flags, FrameData& out) {
    BeginStream(&font.atlas(), flags, out);
    const uint8_t outline = OutlineByte(outlineWidth);
    for (const GlyphQuad& q : glyphs) {
        const Vector3 c[4] = {Apply(m, {q.min.x, q.min.y, 0}), Apply(m, {q.max.x, q.min.y, 0}), Apply(m, {q.max.x, q.max.y, 0}),
                              Apply(m, {q.min.x, q.max.y, 0})};
        // Corners start at the bottom left with y up while v runs down the atlas, so the bottom
        // corners take uvMax.y.
        const Vector2 uv[4] = {{q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMin.x, q.uvMin.y}};
        Quad(c, uv, color, StreamMode::Glyph, out, outlineColor, outline);
    }
}

// Visibility depends on the fill colour alone: text with a clear fill is skipped even if its
// outline is opaque.
void FrameBuilder::AddText(const TextMesh& t, FrameData& out) {
    if (t.color.a <= 0 || t.text.empty()) return;
    Font* font = RenderAssets::GetFont(t.font);
    if (!font) return;
    // Layout appends, so quads of the previous text must go first. The wrap width keeps its
    // default of 0, so the text does not wrap.
    _glyphs.clear();
    TextLayoutSettings ls;
    ls.lineHeight = t.lineHeight();
    ls.lineSpacing = t.lineSpacing;
    ls.anchor = t.anchor;
    ls.alignment = t.alignment;
    font->Layout(t.text, ls, _glyphs);
    AddGlyphs(*font, _glyphs, t.transform().LocalToWorldMatrix(), PackColor(t.color), PackColor(t.outlineColor), t.outlineWidth,
              t.depthTest ? 0 : kDrawNoDepthTest, out);
}

void FrameBuilder::AddLine(const LineRenderer& l, FrameData& out) {
    if (l.positionCount() == 0) return;
    if (l.startColor.a <= 0 && l.endColor.a <= 0) return;
    // Works on a copy, so moving the points to world space leaves the renderer's own points as
    // they are.
    _points.assign(l.positions().begin(), l.positions().end());
    if (!l.useWorldSpace) {
        const Matrix4 m = l.transform().LocalToWorldMatrix();
        for (Vector3& p : _points) p = Apply(m, p);
    }
    BeginStream(nullptr, l.depthTest ? 0 : kDrawNoDepthTest, out);
    // The run may already hold other vertices; remembering where this line starts keeps the bias
    // below from moving them.
    const size_t first = out.vertices.size();
    LineBuilder::Build(l, _points, {_view.position, _view.forward, _view.orthographic}, out.vertices, out.indices);
    if (l.depthBias != 0) {
        // Along the ray to the camera, so the picture does not move.
        for (size_t i = first; i < out.vertices.size(); ++i) {
            Vector3& p = out.vertices[i].position;
            // Rays are parallel in an orthographic view, so one direction serves the whole line;
            // in perspective each vertex has its own. A positive bias moves towards the camera: a
            // vertex 10 units away with bias 0.1 ends up at 9.9.
            const Vector3 toCamera = _view.orthographic ? -_view.forward : glm::normalize(_view.position - p);
            p += toCamera * l.depthBias;
        }
    }
}

void FrameBuilder::AddParticles(const ParticleSystem& ps, FrameData& out) {
    BeginStream(nullptr, 0, out);
    const bool local = ps.simulationSpace == ParticleSpace::Local;
    // Local particles have just their centre transformed. Size and facing ignore the object's
    // scale and rotation.
    const Matrix4 m = local ? ps.transform().LocalToWorldMatrix() : Matrix4(1.0f);
    const bool confetti = ps.renderMode == ParticleRenderMode::Confetti;
    static const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Particle& p : ps.particles()) {
        Color c = ps.CurrentColor(p);
        if (c.a <= 0) continue;
        const float size = ps.CurrentSize(p);
        const Vector3 centre = local ? Apply(m, p.position) : p.position;
        Vector3 right, up;
        if (confetti) {
            // A paper strip, half as tall as wide, tumbling about its own axis; its face
            // catches the light as it turns.
            const Quaternion q = glm::angleAxis(p.rotation * kDeg2Rad, p.axis);
            right = q * Vector3(size * 0.5f, 0, 0);
            up = q * Vector3(0, size * 0.25f, 0);
            const Vector3 normal = glm::normalize(glm::cross(right, up));
            const float facing = std::abs(glm::dot(normal, _view.forward));
            // Brightness runs from 0.8 edge-on to 1 face-on, and the absolute value above makes
            // both sides of the strip look alike. Alpha is untouched.
            const float k = 0.8f + 0.2f * facing;
            c = Color(c.r * k, c.g * k, c.b * k, c.a);
        } else {
            // Turning about the view axis spins the dot in the picture while keeping it parallel
            // to the view plane.
            const Quaternion q = glm::angleAxis(p.rotation * kDeg2Rad, _view.forward);
            right = q * _view.right * (size * 0.5f);
            up = q * _view.up * (size * 0.5f);
        }
        const Vector3 corners[4] = {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
        Quad(corners, uv, PackColor(c), confetti ? StreamMode::Solid : StreamMode::SoftDot, out);
    }
}

// Hands this builder to the interface, which calls back into Picture and Glyphs. The target and
// flags are members valid only while Draw runs, so those two must not be called at other times.
void FrameBuilder::DrawSurface(const void* key, uint8_t flags, FrameData& out) {
    InterfaceDrawing* drawing = InterfaceDrawing::current();
    if (!drawing) return;
    _surfaceOut = &out;
    _surfaceFlags = flags;
    drawing->Draw(key, *this);
    _surfaceOut = nullptr;
}

// Corners run bottom left, bottom right, top right, top left to match the fixed uv. A null texture
// gives a plain coloured quad, which can join the run of its neighbours.
void FrameBuilder::Picture(const Vector3 corners[4], const Texture* texture, const Color& color) {
    BeginStream(texture, _surfaceFlags, *_surfaceOut);
    static const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Quad(corners, uv, PackColor(color), texture ? StreamMode::Picture : StreamMode::Solid, *_surfaceOut);
}

// Goes the same way as scene text, but with the flags of the surface being drawn, so overlay text
// skips the depth test.
void FrameBuilder::Glyphs(Font& font, std::span<const GlyphQuad> glyphs, const Matrix4& m, const Color& color,
                          const Color& outlineColor, float outlineWidth) {
    AddGlyphs(font, glyphs, m, PackColor(color), PackColor(outlineColor), outlineWidth, _surfaceFlags, *_surfaceOut);
}

}  // namespace mt
