#include "content/LevelColliders.h"

#include "board/PlaceHolderProperties.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "puzzle/LevelBoard.h"

void LevelColliders::AddCellCollider(PlaceHolderProperties& cell, float spacing) {
    mt::Collider* collider = nullptr;
    if (spacing * 1.41421356f < LevelBoard::kNeighbourThreshold) {
        // Diagonal neighbours: a finger slides straight across a corner, between two side cells.
        // A ball round the cell's centre looks the same from any camera, a round spot round the
        // point the finger aims at, and leaves the line from a centre to a corner neighbour's
        // clear of the side cells by a fifth of a pitch and more.
        auto* sphere = cell.gameObject().AddComponent<mt::SphereCollider>();
        sphere->radius = spacing * kDiagonalPickRadius;
        collider = sphere;
    } else {
        // Side neighbours only: nearly the whole square, so a press anywhere on the cell counts.
        auto* box = cell.gameObject().AddComponent<mt::BoxCollider>();
        box->size = {spacing * 0.86f, 0.8f, spacing * 0.86f};
        box->center = {0, 0.4f, 0};
        collider = box;
    }
    // It takes the pointer only: a model's thrown coin or match flies through it to the model's
    // own floor.
    collider->isTrigger = true;
    cell._collider = collider;
}

void LevelColliders::AddBoardCollider(mt::GameObject& board) { board.AddComponent<mt::BoxCollider>(); }
