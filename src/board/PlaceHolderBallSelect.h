#pragma once
// Marks the object that carries a cell's ball; it has no behaviour of its own.
#include "platform/core/Component.h"

class PlaceHolderBallSelect : public mt::Component {};
