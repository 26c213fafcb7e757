#pragma once
// A node a model names as a pose (an end pose, a waypoint): where it stands and how it is
// turned in the world. The model reads it once when it starts, before its sequences are built,
// so parts that later ride along with the model do not move the pose.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

struct ModelPose {
    mt::Ref<mt::GameObject> node;
    mt::Vector3 position{0};
    mt::Vector3 rotation{0};  // Euler degrees

    mt::GameObject* Get() const { return node.Get(); }
    mt::GameObject* operator->() const { return node.Get(); }
    explicit operator bool() const { return node.Get() != nullptr; }
    // Reads the node's placement now; a pose without a node keeps zeros.
    void Capture() {
        if (mt::GameObject* o = node.Get()) {
            position = o->transform().position();
            rotation = o->transform().eulerAngles();
        }
    }
};
