#pragma once
// Base of everything that draws in the world. Keeps a registry the frame renderer walks, so
// drawing needs no scene traversal.
#include <vector>

#include "platform/core/Component.h"

namespace mt {

enum class RendererKind { Mesh, SkinnedMesh, Sprite, Text, Line, Particles };

class Renderer : public Component {
public:
    explicit Renderer(RendererKind kind);
    ~Renderer() override;

    RendererKind kind() const { return _kind; }
    // Among transparent things at the same queue, higher orders draw later (on top).
    int sortingOrder = 0;

    // Enabled, on an active object, and not being destroyed.
    bool IsDrawable() const { return isActiveAndEnabled() && !destroyed(); }

    static const std::vector<Renderer*>& all();

private:
    RendererKind _kind;
    size_t _registryIndex = 0;
};

}  // namespace mt
