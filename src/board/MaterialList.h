#pragma once
// The list of materials that colour the ids of a level, entry id - 1 for id. Entries are shared;
// a renderer that takes one keeps its own copy.
#include <vector>

#include "platform/render/Material.h"

using MaterialList = std::vector<mt::MaterialPtr>;
