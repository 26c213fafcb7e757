/*
 * Keeps a list of material slots, with a flag in each that tells whether this renderer owns the
 * material or shares it. Writable access beyond the end grows the list through SlotAt, while the
 * const readers fall back to a default or null. Writing to a shared slot first replaces its
 * pointer with a private material, so other holders of the shared one see no change.
 */
#include "platform/render/MeshRenderer.h"

namespace mt {

MeshRenderer::MeshRenderer() : MeshRenderer(RendererKind::Mesh, nullptr) {}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> m, const Material& mat) : MeshRenderer(RendererKind::Mesh, std::move(m)) {
    SetMaterial(mat);
}

MeshRenderer::MeshRenderer(PrimitiveType primitive, const Material& mat) : MeshRenderer(Primitives::Get(primitive), mat) {}

// The public constructors end up here, so slot 0 already holds an owned default material when
// SetMaterial runs.
MeshRenderer::MeshRenderer(RendererKind kind, std::shared_ptr<const Mesh> m) : Renderer(kind), mesh(std::move(m)) {
    _slots.push_back({std::make_shared<Material>(), true});
}

MeshRenderer::MaterialSlot& MeshRenderer::SlotAt(size_t index) {
    if (index >= _slots.size()) SetMaterialCount(index + 1);
    return _slots[index];
}

void MeshRenderer::SetMaterialCount(size_t count) {
    while (_slots.size() < count) _slots.push_back({std::make_shared<Material>(), true});
    if (_slots.size() > count) _slots.erase(_slots.begin() + count, _slots.end());
}

Material& MeshRenderer::material(size_t index) {
    MaterialSlot& s = SlotAt(index);
    if (!s.owned || !s.material) {
        // An empty slot, as after SetSharedMaterial(nullptr), gets a default material instead of a
        // copy.
        s.material = std::make_shared<Material>(s.material ? *s.material : Material());
        s.owned = true;
    }
    return *s.material;
}

const Material& MeshRenderer::sharedMaterial(size_t index) const {
    static const Material fallback;
    if (index >= _slots.size() || !_slots[index].material) return fallback;
    return *_slots[index].material;
}

const MaterialPtr& MeshRenderer::sharedMaterialPtr(size_t index) const {
    static const MaterialPtr none;
    return index < _slots.size() ? _slots[index].material : none;
}

void MeshRenderer::SetMaterial(const Material& mat, size_t index) {
    MaterialSlot& s = SlotAt(index);
    // Assigning in place keeps references handed out by material() valid, and they show the new
    // values.
    if (s.owned && s.material) {
        *s.material = mat;
        return;
    }
    s.material = std::make_shared<Material>(mat);
    s.owned = true;
}

void MeshRenderer::SetSharedMaterial(MaterialPtr mat, size_t index) {
    MaterialSlot& s = SlotAt(index);
    s.material = std::move(mat);
    s.owned = false;
}

}  // namespace mt
