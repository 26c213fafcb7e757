#pragma once
// The nodes a prefab built for one model, in the file's order, kept on the model's own object:
// parts that a model hangs elsewhere when it starts (beside itself under the holder, into another
// part) are still its own, and the sim's read-out finds them here.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mt {
class GameObject;
}

class ModelNodes : public mt::Component {
public:
    std::vector<mt::Ref<mt::GameObject>> nodes;
};
