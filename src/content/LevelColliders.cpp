#include "content/LevelColliders.h"

#include "board/PlaceHolderProperties.h"
#include "platform/physics/BoxCollider.h"

void LevelColliders::AddCellCollider(PlaceHolderProperties& cell, float spacing) {
    // On boards tight enough for diagonal neighbours a finger crosses corners on purpose, so the
    // gap between colliders is wider there.
    const bool diagonal = spacing * 1.41421356f < 2.504163f;
    const float side = spacing * (diagonal ? 0.7f : 0.86f);
    auto* collider = cell.gameObject().AddComponent<mt::BoxCollider>();
    collider->size = {side, 0.8f, side};
    collider->center = {0, 0.4f, 0};
    cell._collider = collider;
}

void LevelColliders::AddBoardCollider(mt::GameObject& board) { board.AddComponent<mt::BoxCollider>(); }
