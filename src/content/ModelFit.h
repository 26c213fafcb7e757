#pragma once
// Stands a model wholly on its own cell. A model placed for a roomy cell can stand on the line to
// the row behind (its base past the cell's edge, its top over the number behind): on big boards,
// where the balls grow and the cells shrink on screen, and on small ones with a wide or tall
// model (a watering can, a painting, a pot plant). The cell's model holder then shrinks about
// the middle of the model's base (and moves it in, if its base still sticks out) by the least
// that keeps what meets the board inside the cell's square and the model clear of the number of
// the cell behind, as seen from the board's camera. Models that fit keep their size.
//
// It sits on the holder and fits at its start: after every model has woken (one that stands
// square on the board has turned itself by then) and before the model, made after its holder,
// captures its poses at its own start.
#include "platform/core/Component.h"

class ModelHolderManager;

class ModelFit : public mt::Component {
public:
    // The smallest share of its size a model is shrunk to.
    static constexpr float kSmallest = 0.55f;
    float _spacing = 2.0f;
    bool _largeNumbers = false;

    void Start() override;
    // The holder's scale with its model at full size: as fitted, or as built.
    static float FullScale(const ModelHolderManager& holder, float built);

private:
    float _fullScale = 0;  // 0 until fitted
};
