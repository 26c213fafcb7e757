#pragma once
// A strip through a list of points with a width and a colour that run from start to end.
// Corners are joined round, so a path that turns sharply keeps an even thickness.
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace mt {

class LineRenderer : public Renderer {
public:
    LineRenderer() : Renderer(RendererKind::Line) { _positions.reserve(64); }

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // Grows with points at the origin or drops points from the end; negative counts as 0.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (reads give the origin).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Replaces every point; the count becomes the list's length.
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return _positions; }

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    // Points are world positions; otherwise they are local to the object.
    bool useWorldSpace = true;
    // Segments used to round each corner and each end; 0 gives sharp joins and flat ends.
    int numCornerVertices = 6;
    int numCapVertices = 6;
    // Off: the line shows through whatever lies in front of it.
    bool depthTest = true;
    // Pulls the line this far towards the camera for the depth test without moving it on
    // screen, so it stays in front of the surface it lies on and behind what stands on it.
    float depthBias = 0;

private:
    std::vector<Vector3> _positions;
};

}  // namespace mt
