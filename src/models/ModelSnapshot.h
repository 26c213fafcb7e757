#pragma once
// What a model's nodes are at one moment: where each hangs and stands, whether it shows, its
// colours, blend weights, effect, body and collider switch. A start scene takes one when it first
// plays and puts it back whenever it plays again, so a replay starts where the first play did,
// parts that its callbacks built or moved and its thrown bodies included.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace mt {
class GameObject;
class Transform;
}  // namespace mt

class ModelSnapshot {
public:
    bool taken() const { return _taken; }
    void Take(const std::vector<mt::GameObject*>& nodes);
    void Restore() const;

private:
    struct Node {
        mt::Ref<mt::GameObject> object;
        mt::Ref<mt::GameObject> parent;
        mt::Vector3 position{0}, scale{1};
        mt::Quaternion rotation{1, 0, 0, 0};
        bool active = true;
        std::vector<mt::Color> colors;
        std::vector<float> weights;
        bool hasParticle = false, playing = false;
        float rate = 0;
        mt::FloatRange lifetime;
        bool hasBody = false, gravity = false;
        mt::Vector3 velocity{0}, spin{0};
        bool hasCollider = false, colliderOn = false;
    };
    std::vector<Node> _nodes;
    bool _taken = false;
};
