#include "models/FallenBodyHider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void FallenBodyHider::Start() { _start = transform().position(); }

void FallenBodyHider::Update() {
    const mt::Vector3 p = transform().position();
    if (p.y >= _lowestY && glm::distance(p, _start) <= _farthest) return;
    if (mt::Rigidbody* body = gameObject().GetComponent<mt::Rigidbody>()) {
        body->velocity = mt::Vector3(0);
        body->angularVelocity = mt::Vector3(0);
        body->useGravity = false;
    }
    gameObject().SetActive(false);
}
