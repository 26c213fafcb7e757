#pragma once
// Hands the canvases to the renderer through its interface seam: each canvas is a surface, and
// drawing one walks its RectTransform tree, images as pictures and texts as laid-out glyphs.
// The first canvas made puts it in place.
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/InterfaceDrawing.h"

namespace mt {

class Transform;
struct Rect;

class CanvasDrawing final : public InterfaceDrawing {
public:
    static CanvasDrawing& Get();

    void Surfaces(std::vector<InterfaceSurface>& out) override;
    void Draw(const void* key, InterfaceWriter& writer) override;

private:
    void Walk(const Transform& t, const Rect& parentRect, const Matrix4& parentMatrix, const Matrix4& canvasToOut,
              InterfaceWriter& writer);

    std::vector<GlyphQuad> _glyphs;  // reused from text to text
};

}  // namespace mt
