#pragma once
// The renderer's one seam for the interface. The interface lists its surfaces (canvases) each
// frame and, when the renderer reaches one, draws its pictures and texts through the writer it
// is handed. The renderer knows nothing else of the interface.
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace mt {

class Camera;
class Font;
class Texture;
struct GlyphQuad;

// What a surface draws with, in the surface's output space: world units for a surface a camera
// draws, screen pixels (bottom-left origin) for an overlay.
class InterfaceWriter {
public:
    // A quad, corners counter-clockwise from the bottom left; no texture: a solid colour.
    virtual void Picture(const Vector3 corners[4], const Texture* texture, const Color& color) = 0;
    // Glyphs laid out by the font, placed by m.
    virtual void Glyphs(Font& font, std::span<const GlyphQuad> glyphs, const Matrix4& m, const Color& color,
                        const Color& outlineColor, float outlineWidth) = 0;

protected:
    ~InterfaceWriter() = default;
};

struct InterfaceSurface {
    const void* key = nullptr;      // the interface's own handle, given back to Draw
    const Camera* camera = nullptr;  // drawn among this camera's transparent things; null: overlay
    int layer = 0;                  // culled by the camera's mask
    int sortingOrder = 0;           // overlays draw in this order (ties: listing order)
    float distance = 0;             // for a camera's sort: ahead of the camera along its view
    bool worldSpace = false;        // distance is measured from position instead
    Vector3 position{0, 0, 0};
    bool nested = false;            // inside another surface; an overlay draws with its root
};

class InterfaceDrawing {
public:
    // Every surface to draw this frame (active and enabled).
    virtual void Surfaces(std::vector<InterfaceSurface>& out) = 0;
    virtual void Draw(const void* key, InterfaceWriter& writer) = 0;

    // The interface puts itself here; null draws no interface.
    static void Use(InterfaceDrawing* drawing);
    static InterfaceDrawing* current();

protected:
    ~InterfaceDrawing() = default;
};

}  // namespace mt
