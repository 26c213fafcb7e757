/*
 * Lists the active canvases as surfaces for the renderer, then draws one on request. The key in
 * each surface is the Canvas pointer that Draw casts back, so the canvas must still be alive by
 * then. Draw picks the output space, world or pixels, and Walk goes down the tree, passing each
 * object's rectangle and matrix on to its children.
 */
#include "platform/ui/CanvasDrawing.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mt {
namespace {

Vector3 Apply(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1)); }

}  // namespace

CanvasDrawing& CanvasDrawing::Get() {
    static CanvasDrawing drawing;
    return drawing;
}

void CanvasDrawing::Surfaces(std::vector<InterfaceSurface>& out) {
    for (const Canvas* c : Canvas::all()) {
        if (!c->isActiveAndEnabled() || c->destroyed()) continue;
        InterfaceSurface s;
        s.key = c;
        s.camera = c->drawingCamera();
        s.layer = c->gameObject().layer();
        s.sortingOrder = c->sortingOrder;
        s.worldSpace = c->renderMode == CanvasRenderMode::WorldSpace;
        s.position = c->transform().position();
        s.distance = c->planeDistance;
        const Transform* parent = c->transform().parent();
        // Nested canvases are listed too, with a flag, because Walk on the outer canvas also
        // passes through their objects.
        s.nested = parent && parent->gameObject().GetComponentInParent<Canvas>();
        out.push_back(s);
    }
}

void CanvasDrawing::Draw(const void* key, InterfaceWriter& writer) {
    const Canvas& c = *static_cast<const Canvas*>(key);
    Matrix4 canvasToOut(1.0f);
    if (c.drawingCamera()) {
        canvasToOut = c.CanvasToWorldMatrix();
    } else {
        const float s = c.scaleFactor();
        const Vector2 half = c.size() * 0.5f;
        // Without a camera the output is in pixels: the centre origin first moves to the bottom
        // left corner, then units are scaled.
        canvasToOut = glm::scale(Matrix4(1.0f), Vector3(s, s, 1)) * glm::translate(Matrix4(1.0f), Vector3(half, 0));
    }
    const Vector2 half = c.size() * 0.5f;
    const Rect root{-half, half};
    for (const Transform* child : c.transform().children()) Walk(*child, root, Matrix4(1.0f), canvasToOut, writer);
}

void CanvasDrawing::Walk(const Transform& t, const Rect& parentRect, const Matrix4& parentMatrix, const Matrix4& canvasToOut,
                         InterfaceWriter& writer) {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    // An object without a RectTransform hands its parent's rectangle on to its children, while its
    // Transform still moves their frame.
    Rect rect = parentRect;
    Matrix4 local = parentMatrix * t.LocalMatrix();
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) {
        rect = RectTransform::ChildRect(*rt, parentRect);
        local = parentMatrix * RectTransform::ChildMatrix(*rt, parentRect);
    }
    // The output matrix is applied here and not stored in local, or the children would have it
    // applied once per level.
    const Matrix4 m = canvasToOut * local;
    for (const auto& comp : go.components()) {
        if (!comp->enabled() || comp->destroyed()) continue;
        if (const auto* img = dynamic_cast<const ui::Image*>(comp.get())) {
            if (img->color.a <= 0) continue;
            const Texture* tex = img->sprite.empty() ? nullptr : RenderAssets::Sprite(img->sprite).get();
            // A named sprite that can't be had draws nothing, rather than the plain coloured
            // rectangle an empty name gives.
            if (!img->sprite.empty() && !tex) continue;
            Rect r = rect;
            if (tex && img->preserveAspect) {
                const Vector2 size = r.size();
                const float aspect = tex->aspect();
                // In a 200 x 100 rectangle a square sprite (aspect 1) is limited by the height,
                // since 2 > 1, and becomes 100 x 100 around the same centre.
                Vector2 fit = size.x / size.y > aspect ? Vector2(size.y * aspect, size.y) : Vector2(size.x, size.x / aspect);
                r = {r.center() - fit * 0.5f, r.center() + fit * 0.5f};
            }
            const Vector3 corners[4] = {Apply(m, {r.min.x, r.min.y, 0}), Apply(m, {r.max.x, r.min.y, 0}),
                                        Apply(m, {r.max.x, r.max.y, 0}), Apply(m, {r.min.x, r.max.y, 0})};
            writer.Picture(corners, tex, img->color);
        } else if (const auto* text = dynamic_cast<const ui::Text*>(comp.get())) {
            if (text->color.a <= 0 || text->text.empty()) continue;
            Font* font = RenderAssets::GetFont(text->font);
            if (!font) continue;
            // The buffer is shared by all texts, so it must be emptied before each layout.
            _glyphs.clear();
            TextLayoutSettings ls;
            ls.lineHeight = text->fontSize;
            ls.lineSpacing = text->lineSpacing;
            ls.anchor = text->alignment;
            // Relies on the alignment values running row by row from the top left, three to a row:
            // value 5 gives column 2 and row 1, the middle of the right edge.
            const int col = static_cast<int>(text->alignment) % 3, row = static_cast<int>(text->alignment) / 3;
            ls.alignment = static_cast<TextAlignment>(col);
            // A width of 0 stands for no wrapping.
            ls.wrapWidth = text->wrap ? rect.size().x : 0;
            font->Layout(text->text, ls, _glyphs);
            const Vector2 anchorPoint(rect.min.x + static_cast<float>(col) * rect.size().x * 0.5f,
                                      rect.max.y - static_cast<float>(row) * rect.size().y * 0.5f);
            writer.Glyphs(*font, _glyphs, m * glm::translate(Matrix4(1.0f), Vector3(anchorPoint, 0)), text->color,
                          text->outlineColor, text->outlineWidth);
        }
    }
    // Children come after the object's own components and in list order, the same order in which
    // EventSystem looks for the topmost element.
    for (const Transform* child : t.children()) Walk(*child, rect, local, canvasToOut, writer);
}

}  // namespace mt
