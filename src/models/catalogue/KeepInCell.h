#pragma once
// Keeps a part of a model where it stands in the cell while the model's own object moves: as
// soon as it is created it becomes a child of the cell's model holder, keeping its placement.
// For models whose own object is the thing that moves (a hammer over its planks, a spoon over
// its bowl), since every node of a prefab lies under that object. It belongs on a node that is
// active in the file: a hidden node's components start only when it is first shown, by when the
// model may have moved; hidden parts go under such a node.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class KeepInCell : public mt::Component {
public:
    void Awake() override;
    // Goes with its model: once the model's object is destroyed, so is this part.
    void Update() override;

private:
    mt::Ref<mt::GameObject> _model;
    bool _kept = false;  // moved under the holder, away from its model
};
