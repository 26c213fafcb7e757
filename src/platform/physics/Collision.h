#pragma once
// What one side of a beginning contact learns about the other side.
#include "platform/core/Math.h"

namespace mt {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, if any
    GameObject* gameObject = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};            // from the other side towards this one
    Vector3 relativeVelocity{0, 0, 0};  // other's velocity minus this one's, at the contact
};

}  // namespace mt
