#pragma once
// A flat picture in the world: a quad in the object's XY plane, seen from -Z, centred on the
// object. The sprite is a PNG in the data folder's sprites, named without ".png".
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace mt {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer(RendererKind::Sprite) {}
    explicit SpriteRenderer(std::string spriteName, const Color& tint = Color())
        : Renderer(RendererKind::Sprite), sprite(std::move(spriteName)), color(tint) {}

    std::string sprite;
    Color color{1, 1, 1, 1};
    Vector2 size{1, 1};  // world units before the object's scale
    bool flipX = false;
    bool flipY = false;
};

}  // namespace mt
