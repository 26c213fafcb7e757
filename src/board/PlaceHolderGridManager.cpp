/*
 * Enters a cell into the board's grid at scene start and later asks the grid which cells lie
 * around it. The short wait before that question gives the other cells time to register.
 */
#include "board/PlaceHolderGridManager.h"

#include "board/GridManager.h"
#include "board/PlaceHolderProperties.h"
#include "platform/core/GameObject.h"

void PlaceHolderGridManager::Start() {
    _placeHolder = gameObject().GetComponent<PlaceHolderProperties>();
    GridManager* grid = GridManager::Instance();
    if (!_placeHolder || !grid) return;
    // Reference positions count even for a cell that takes no part.
    if (_place == Place::Second) grid->SetSecondPosition(transform().position());
    if (_place == Place::First) grid->SetFirstPosition(transform().position());
    if (_placeHolder->IsOff()) return;
    grid->AddPlaceHolder(_placeHolder);
    StartCoroutine(WaitAndCollectNeighbours());
}

mt::Routine PlaceHolderGridManager::WaitAndCollectNeighbours() {
    co_await mt::WaitForSeconds(0.01f);
    if (GridManager* grid = GridManager::Instance()) {
        // A cell of a square grid has at most eight cells around it, so filling the list needs no
        // reallocation.
        _neighboursPlaceHolder.reserve(8);
        grid->GetNeighbours(transform().position(), _neighboursPlaceHolder);
    }
}
