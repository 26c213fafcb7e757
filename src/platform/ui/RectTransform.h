#pragma once
// Placement of an interface element inside its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of its own rectangle), the pivot's offset from the anchors
// (anchoredPosition) and the size beyond the anchors' span (sizeDelta). The object's Transform
// adds its local position as a further offset and turns and scales the element about its pivot,
// so both anchored moves and local moves animate it. Units are canvas units.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mt {

class Canvas;

struct Rect {
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool Contains(const Vector2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Stretches to fill the parent with the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The canvas this element belongs to (nearest above, itself included).
    Canvas* canvas() const;
    // Own rectangle in local units, relative to the pivot.
    Rect rect() const;
    // From this element's local units to canvas units (origin at the canvas centre).
    Matrix4 LocalToCanvasMatrix() const;
    // The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vector2 out[4]) const;
    bool ContainsScreenPoint(const Vector2& screen) const;

    // Layout step used by the renderer while it walks a canvas top-down.
    static Rect ChildRect(const RectTransform& child, const Rect& parentRect);
    static Matrix4 ChildMatrix(const RectTransform& child, const Rect& parentRect);

private:
    // The parent's rectangle in its own local units, and its local-to-canvas matrix.
    void ParentFrame(Rect& parentRect, Matrix4& parentToCanvas) const;
};

}  // namespace mt
