/*
 * Keeps a line's points in one list whose length is the point count; writing a single point does
 * not grow it.
 */
#include "platform/render/LineRenderer.h"

namespace mt {

// Checked before the cast, as a negative count would become a huge size.
void LineRenderer::SetPositionCount(int count) { _positions.resize(count > 0 ? static_cast<size_t>(count) : 0, Vector3(0)); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) return;
    _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0);
    return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) { _positions.assign(positions.begin(), positions.end()); }

}  // namespace mt
