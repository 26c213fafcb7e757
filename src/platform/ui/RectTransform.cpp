/*
 * Computes an element's rectangle and its matrix to canvas units from anchors, pivot and
 * Transform. Nothing is cached: rect and LocalToCanvasMatrix both ask ParentFrame, which calls
 * them on the parent, so each query climbs until it meets a canvas or a parent without a
 * RectTransform. The screen tests build on these results and let the canvas project the corners.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace mt {

// The offset is worked out for a centred pivot. Insets of 10, 20, 30 and 40 give position (-10,
// -10) and sizeDelta (-40, -60).
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

// The result is relative to the pivot: size 200 x 100 with pivot (0, 0.5) spans x 0 to 200 and y
// -50 to 50. With equal anchors the size is just sizeDelta.
Rect RectTransform::ChildRect(const RectTransform& c, const Rect& parentRect) {
    const Vector2 ps = parentRect.size();
    const Vector2 size = (c.anchorMax - c.anchorMin) * ps + c.sizeDelta;
    return {-c.pivot * size, (Vector2(1) - c.pivot) * size};
}

Matrix4 RectTransform::ChildMatrix(const RectTransform& c, const Rect& parentRect) {
    const Vector2 ps = parentRect.size();
    const Vector2 anchorLo = parentRect.min + c.anchorMin * ps;
    const Vector2 anchorHi = parentRect.min + c.anchorMax * ps;
    const Vector2 pivotPos = anchorLo + (anchorHi - anchorLo) * c.pivot + c.anchoredPosition;
    const Transform& t = c.transform();
    // The local position comes on top of the anchored one, which lets a pressed button sink
    // without touching its layout.
    const Vector3 offset(pivotPos + Vector2(t.localPosition()), t.localPosition().z);
    return glm::translate(Matrix4(1.0f), offset) * glm::mat4_cast(t.localRotation()) * glm::scale(Matrix4(1.0f), t.localScale());
}

void RectTransform::ParentFrame(Rect& parentRect, Matrix4& parentToCanvas) const {
    const Transform* parent = transform().parent();
    const RectTransform* parentRt = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    const Canvas* parentCanvas = parent ? parent->gameObject().GetComponent<Canvas>() : nullptr;
    if (parentCanvas || !parentRt) {
        // The canvas itself (or no layout parent): the canvas rectangle, centred.
        const Canvas* c = parentCanvas ? parentCanvas : canvas();
        const Vector2 s = c ? c->size() : Vector2(0);
        parentRect = {-s * 0.5f, s * 0.5f};
        parentToCanvas = Matrix4(1.0f);
        return;
    }
    parentRect = parentRt->rect();
    parentToCanvas = parentRt->LocalToCanvasMatrix();
}

Rect RectTransform::rect() const {
    // An object that carries the canvas takes its size from it, and its own anchors are ignored.
    if (const Canvas* own = gameObject().GetComponent<Canvas>()) {
        const Vector2 s = own->size();
        return {-s * 0.5f, s * 0.5f};
    }
    Rect parentRect;
    Matrix4 parentToCanvas;
    ParentFrame(parentRect, parentToCanvas);
    return ChildRect(*this, parentRect);
}

Matrix4 RectTransform::LocalToCanvasMatrix() const {
    if (gameObject().GetComponent<Canvas>()) return Matrix4(1.0f);
    Rect parentRect;
    Matrix4 parentToCanvas;
    ParentFrame(parentRect, parentToCanvas);
    return parentToCanvas * ChildMatrix(*this, parentRect);
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
    const Rect r = rect();
    const Matrix4 m = LocalToCanvasMatrix();
    // The corners run in order around the rectangle, as ContainsScreenPoint needs to form edges
    // from neighbours.
    const Vector2 local[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    const Canvas* c = canvas();
    for (int i = 0; i < 4; ++i) {
        const Vector2 p(m * Vector4(local[i], 0, 1));
        out[i] = c ? c->CanvasToScreen(p) : p;
    }
}

bool RectTransform::ContainsScreenPoint(const Vector2& s) const {
    Vector2 q[4];
    GetScreenCorners(q);
    // Inside when on the same side of all four edges (works for turned rectangles too).
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (s.y - a.y) - (b.y - a.y) * (s.x - a.x);
        const int sgn = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        // A point on an edge's line has no side there, so the other edges decide and the border
        // counts as inside.
        if (sgn == 0) continue;
        if (sign == 0) sign = sgn;
        else if (sgn != sign) return false;
    }
    // A rectangle scaled to nothing covers no point.
    return sign != 0;
}

}  // namespace mt
