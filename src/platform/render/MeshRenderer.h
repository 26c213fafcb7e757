#pragma once
// Draws a mesh with a list of materials, one per sub-mesh. Each renderer owns its materials:
// material() hands out this renderer's own copy, so recolouring one object changes no other.
// SetSharedMaterial shares one material between renderers on purpose.
#include <memory>

#include "platform/core/SmallVector.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

namespace mt {

class MeshRenderer : public Renderer {
public:
    MeshRenderer();
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, const Material& material = Material());
    explicit MeshRenderer(PrimitiveType primitive, const Material& material = Material());

    std::shared_ptr<const Mesh> mesh;

    // This renderer's own material in the slot, copied from a shared one on first use.
    Material& material(size_t index = 0);
    // Reads without taking a copy.
    const Material& sharedMaterial(size_t index = 0) const;
    const MaterialPtr& sharedMaterialPtr(size_t index = 0) const;
    size_t materialCount() const { return _slots.size(); }
    void SetMaterialCount(size_t count);
    // Stores a copy of the material in the slot.
    void SetMaterial(const Material& material, size_t index = 0);
    // Points the slot at a material that others may share.
    void SetSharedMaterial(MaterialPtr material, size_t index = 0);
    bool OwnsMaterial(size_t index = 0) const { return index < _slots.size() && _slots[index].owned; }

protected:
    MeshRenderer(RendererKind kind, std::shared_ptr<const Mesh> mesh);

private:
    struct MaterialSlot {
        MaterialPtr material;
        bool owned = true;
    };
    MaterialSlot& SlotAt(size_t index);
    SmallVector<MaterialSlot, 1> _slots;  // most meshes have one
};

}  // namespace mt
