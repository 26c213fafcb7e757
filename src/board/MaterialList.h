#pragma once
// The list of materials that colour the ids of a level, entry id - 1 for id.
#include <vector>

#include "platform/core/Math.h"

using MaterialList = std::vector<mt::Color>;
