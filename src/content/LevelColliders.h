#pragma once
// The colliders of a level scene: one per cell for the pointer, one under the board for the line.
#include "platform/core/Math.h"

namespace mt {
class GameObject;
}
class PlaceHolderProperties;

class LevelColliders {
public:
    // The radius of a cell's pick on boards with diagonal neighbours, in pitches.
    static constexpr float kDiagonalPickRadius = 0.36f;

    static void AddCellCollider(PlaceHolderProperties& cell, float spacing);
    static void AddBoardCollider(mt::GameObject& board);
};
