#pragma once
// Builds a level scene from a level file's data: the camera, the board surface, the managers,
// the line, the particles and one cell per board place, every field set before activation.
#include "content/LevelData.h"

namespace mt {
class Scene;
}

class LevelScene {
public:
    // Layer of the surface under the board that the free end of the line follows.
    static constexpr int kBoardLayer = 8;

    static void Build(mt::Scene& scene, const LevelData& level);
    // World centre of a board place.
    static mt::Vector3 CellPosition(const LevelData& level, int row, int col);
};
