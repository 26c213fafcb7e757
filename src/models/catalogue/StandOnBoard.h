#pragma once
// Stands a model square on the board whatever way its holder leans: as soon as it is created it
// undoes the holder's own turn, so the prefab's placement is read in the board's frame. For
// models that lie flat or reach to the back of the cell, which a leaning holder would tip
// under the board; such a model shows its front by its own poses instead.
#include "platform/core/Component.h"

class StandOnBoard : public mt::Component {
public:
    void Awake() override;
};
