/*
 * Keeps a list of the living cells and builds from it a lookup by row and column for the active
 * scene. Construction and destruction only change the list and mark the lookup stale; At rebuilds
 * it when next asked. Assigning row or col does not mark it stale.
 */
#include "content/BoardCell.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "board/PlaceHolderProperties.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

PlaceHolderProperties* BoardCell::placeHolder() const { return gameObject().GetComponent<PlaceHolderProperties>(); }

namespace {

struct Cells {
    std::vector<BoardCell*> live;  // in the order they were made
    std::unordered_map<uint64_t, BoardCell*> byPlace;  // of the open scene; made when asked
    const mt::Scene* indexed = nullptr;
    bool stale = true;
};

Cells& AllCells() {
    static Cells cells;
    return cells;
}

// Row fills the high 32 bits and column the low: (2, 3) gives 0x200000003. Going through uint32_t
// keeps a negative column from spreading its sign into the row's half.
uint64_t Key(int row, int col) { return static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32 | static_cast<uint32_t>(col); }

}  // namespace

BoardCell::BoardCell() {
    AllCells().live.push_back(this);
    AllCells().stale = true;
}

BoardCell::~BoardCell() {
    Cells& cells = AllCells();
    // Erasing keeps the others in the order they were made, which decides who wins a shared place.
    cells.live.erase(std::find(cells.live.begin(), cells.live.end(), this));
    cells.stale = true;
}

BoardCell* BoardCell::At(int row, int col) {
    Cells& cells = AllCells();
    const mt::Scene* scene = &mt::SceneManager::Get().GetActiveScene();
    // A change of scene alone also calls for a rebuild, even when no cell came or went.
    if (cells.stale || cells.indexed != scene) {
        cells.byPlace.clear();
        // The first made wins a place, as a walk over the scene's objects finds it.
        for (BoardCell* c : cells.live)
            if (c->gameObject().scene() == scene) cells.byPlace.emplace(Key(c->row, c->col), c);
        cells.indexed = scene;
        cells.stale = false;
    }
    const auto it = cells.byPlace.find(Key(row, col));
    return it == cells.byPlace.end() ? nullptr : it->second;
}

bool BoardCell::PlaceOf(const PlaceHolderProperties* cell, int& row, int& col) {
    const BoardCell* place = cell ? cell->gameObject().GetComponent<BoardCell>() : nullptr;
    row = place ? place->row : -1;
    col = place ? place->col : -1;
    return place != nullptr;
}
