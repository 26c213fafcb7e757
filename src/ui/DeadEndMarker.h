#pragma once
// Marks the cell a path merged into when that cell has no neighbour to go on with: a red ring
// lies on the cell from the wrong merge on (or from the failure, on levels that fail at once),
// so the player sees where the trail got stuck, clear of the failure panels.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "board/GameManager.h"

class DeadEndMarker : public mt::Component {
public:
    // Scene settings: the ring (hidden until needed) and its height over the cell's centre.
    mt::Ref<mt::GameObject> _mark;
    float _lift = 0.06f;

    void Start() override;

    // The cell marked, none before a dead end.
    PlaceHolderProperties* Marked() const { return _marked.Get(); }

private:
    void OnMerge(bool isWrong, PlaceHolderArray path);
    void OnFailed(bool isDeadEnd, int id);
    void Mark(PlaceHolderProperties* cell);
    void OnUndone();

    mt::Ref<PlaceHolderProperties> _marked;
    float _size = 1;  // the ring's scale at rest
};
