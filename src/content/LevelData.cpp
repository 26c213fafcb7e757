#include "content/LevelData.h"

#include <algorithm>
#include <cmath>

int LevelData::HighestId() const {
    int highest = 0;
    for (const LevelCell& c : cells)
        if (!c.off) highest = std::max(highest, c.id);
    return highest;
}

const LevelCell* LevelData::CellAt(int row, int col) const {
    for (const LevelCell& c : cells)
        if (c.row == row && c.col == col) return &c;
    return nullptr;
}

float LevelData::CameraDistance() const {
    if (cameraDistance > 0) return cameraDistance;
    const float width = (static_cast<float>(cols) + 1.0f) * spacing;
    const float depth = (static_cast<float>(rows) + 1.0f) * spacing;
    const float aspect = heightWidth.y / heightWidth.x;
    const float halfV = fieldOfView * 0.5f * mt::kDeg2Rad;
    const float halfH = std::atan(std::tan(halfV) * aspect);
    return std::max(width * 0.5f / std::tan(halfH), depth * 0.5f / std::tan(halfV));
}

float LevelData::FarthestBoardDistance() const {
    // The camera sits at -forward * distance, tilted down about x, looking at the board centre.
    const float d = CameraDistance();
    const float t = cameraTilt * mt::kDeg2Rad;
    const float height = d * std::sin(t), back = d * std::cos(t);
    const float halfWidth = static_cast<float>(cols) * spacing * 0.5f;
    const float halfDepth = static_cast<float>(rows) * spacing * 0.5f;
    const float farZ = halfDepth + back;  // the far edge, seen from behind the near one
    return std::sqrt(halfWidth * halfWidth + height * height + farZ * farZ);
}
