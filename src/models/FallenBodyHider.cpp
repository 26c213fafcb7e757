/*
 * Watches its object every frame and switches it off when a throw is over. Position is tested
 * first, whatever the body's state; the two timers then run only while the body is dynamic with
 * gravity on, and Hide clears them for the next throw.
 */
#include "models/FallenBodyHider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void FallenBodyHider::Start() { _start = transform().position(); }

void FallenBodyHider::Update() {
    const mt::Vector3 p = transform().position();
    if (p.y < _lowestY || glm::distance(p, _start) > _farthest) return Hide();
    mt::Rigidbody* body = gameObject().GetComponent<mt::Rigidbody>();
    // Gravity is what a throw switches on; a body a scene carries by tweens is left alone.
    if (!body || !body->useGravity || !body->isDynamic()) {
        _thrownFor = _stillFor = 0;
        return;
    }
    const float dt = mt::Time::deltaTime();
    _thrownFor += dt;
    const bool still = glm::length(body->velocity) < _restSpeed && glm::length(body->angularVelocity) < _restSpin;
    // One fast frame starts the count again, so a slow moment at the top of a bounce does not pass
    // for rest.
    _stillFor = still ? _stillFor + dt : 0;
    if (_stillFor >= _restSeconds || _thrownFor >= _longestFlight) Hide();
}

void FallenBodyHider::Hide() {
    if (mt::Rigidbody* body = gameObject().GetComponent<mt::Rigidbody>()) {
        // Stilled before it is switched off, so that showing it again does not resume the old
        // fall.
        body->velocity = mt::Vector3(0);
        body->angularVelocity = mt::Vector3(0);
        body->useGravity = false;
    }
    _thrownFor = _stillFor = 0;
    gameObject().SetActive(false);
}
