#include "content/LevelColliders.h"

#include "board/PlaceHolderProperties.h"
#include "platform/physics/BoxCollider.h"

void LevelColliders::AddCellCollider(PlaceHolderProperties& cell, float spacing) {
    auto* collider = cell.gameObject().AddComponent<mt::BoxCollider>();
    collider->size = {spacing * 0.86f, 0.8f, spacing * 0.86f};
    collider->center = {0, 0.4f, 0};
    cell._collider = collider;
}

void LevelColliders::AddBoardCollider(mt::GameObject& board) { board.AddComponent<mt::BoxCollider>(); }
