#pragma once
// The colliders of a level scene: one per cell for the pointer, one under the board for the line.
#include "platform/core/Math.h"

namespace mt {
class GameObject;
}
class PlaceHolderProperties;

class LevelColliders {
public:
    // Slightly smaller than a cell, so a finger crossing a corner diagonally touches neither side.
    static void AddCellCollider(PlaceHolderProperties& cell, float spacing);
    static void AddBoardCollider(mt::GameObject& board);
};
