#pragma once
// How a surface is drawn: colour (with alpha), shading model and an optional texture.
// Materials are plain values; renderers keep their own copy unless one is shared on purpose.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace mt {

enum class ShaderKind {
    Lit,     // directional light, ambient and a soft highlight
    Unlit,   // flat colour (times the texture)
};

enum class BlendMode {
    Opaque,
    Transparent,  // alpha blended, drawn after opaque objects, far to near
    Additive,
};

class Material {
public:
    Material() = default;
    explicit Material(const Color& c, ShaderKind kind = ShaderKind::Lit) : color(c), shader(kind) {}

    std::string name;
    Color color{1, 1, 1, 1};
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    // Name of a texture in the data folder's sprites (without ".png"); empty for none.
    std::string texture;
    // 0 is matte, 1 a tight bright highlight.
    float smoothness = 0.35f;
    // 0 takes the light fully, 1 shows the plain colour (glowing, or an interface look).
    float emission = 0;
    bool doubleSided = false;
    // Lower queues draw first; within a queue opaque draws near to far, transparent far to near.
    int renderQueue = 0;

    // Transparent when the blend mode says so or the colour is not fully opaque.
    bool IsTransparent() const { return blend != BlendMode::Opaque || color.a < 0.999f; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace mt
