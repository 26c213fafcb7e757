/*
 * Ties a cell object to its row and column and answers both ways. Finding a cell by place walks
 * the active scene's objects and returns the first match, so its cost grows with the scene;
 * finding a place reads the component on the cell's own object.
 */
#include "content/BoardCell.h"

#include "board/PlaceHolderProperties.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

PlaceHolderProperties* BoardCell::placeHolder() const { return gameObject().GetComponent<PlaceHolderProperties>(); }

BoardCell* BoardCell::At(int row, int col) {
    const mt::Scene& scene = mt::SceneManager::Get().GetActiveScene();
    for (size_t i = 0; i < scene.objectCount(); ++i) {
        mt::GameObject* o = scene.object(i);
        BoardCell* cell = o ? o->GetComponent<BoardCell>() : nullptr;
        if (cell && cell->row == row && cell->col == col) return cell;
    }
    return nullptr;
}

bool BoardCell::PlaceOf(const PlaceHolderProperties* cell, int& row, int& col) {
    const BoardCell* place = cell ? cell->gameObject().GetComponent<BoardCell>() : nullptr;
    // Both outputs are written even on failure, so a caller may ignore the result and test for -1.
    row = place ? place->row : -1;
    col = place ? place->col : -1;
    return place != nullptr;
}
