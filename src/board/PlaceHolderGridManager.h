#pragma once
// Registers its cell with the board, records the reference cells, and a moment after the start
// collects the cell's neighbours for the dead-end test.
#include <vector>

#include "board/Place.h"
#include "platform/core/Component.h"

class PlaceHolderProperties;

class PlaceHolderGridManager : public mt::Component {
public:
    // Scene setting.
    Place _place = Place::None;

    void Start() override;

    // A copy, as the board hands it out; NeighboursView reads without copying.
    std::vector<PlaceHolderProperties*> NeighboursPlaceHolder() const { return _neighboursPlaceHolder; }
    const std::vector<PlaceHolderProperties*>& NeighboursView() const { return _neighboursPlaceHolder; }

private:
    mt::Routine WaitAndCollectNeighbours();

    PlaceHolderProperties* _placeHolder = nullptr;
    std::vector<PlaceHolderProperties*> _neighboursPlaceHolder;
};
