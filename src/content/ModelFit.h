#pragma once
// Stands each model of a big board wholly on its own cell. On boards six or more cells across the
// balls grow and the cells shrink on screen, and a model placed for a roomy cell would stand on
// the line to the row behind: its base past the cell's edge, its top over the number behind. Each
// such model is shrunk about the middle of its base (and moved in, if its base still sticks out)
// by the least that keeps its base inside the cell's square and its top clear of the number of
// the cell behind, as seen from the board's camera. Models that fit keep their size.
// It sits on an object made after the board's cells, so it wakes after their models have (a
// model that stands square on the board has turned itself by then) and before any model captures
// its poses at its start.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class PlaceHolderProperties;
namespace mt {
class Camera;
}

class ModelFit : public mt::Component {
public:
    // The smallest share of its size a model is shrunk to.
    static constexpr float kSmallest = 0.55f;
    // From this many cells across (or down) the board's models are fitted.
    static constexpr int kBigBoard = 6;

    // The board: its cells row by row (none where there is no cell), its shape, whether it shows
    // large numbers, and its camera.
    std::vector<mt::Ref<PlaceHolderProperties>> _cells;
    int _rows = 0, _cols = 0;
    float _spacing = 2.0f;
    bool _largeNumbers = false;
    mt::Ref<mt::Camera> _camera;

    void Awake() override;
};
