/*
 * Connects a component to its GameObject and to the running Engine. Enabling sends OnEnable and
 * OnDisable in pairs, while routines and delayed calls are handed to the engine's scheduler with
 * this component as owner. Delayed calls are looked up by name once and then travel as an index
 * into _invokables, which comes back through CallInvokable.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace mt {

Component::~Component() {
    // Register always fills slot 0, so a negative value means the engine does not list this
    // component. The engine itself may already be gone, hence TryGet.
    if (_listIndex[0] >= 0)
        if (Engine* e = Engine::TryGet()) e->Unregister(this);
}

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before Awake, or under an inactive object, only the flag changes and no callback is sent.
    if (!_awakeCalled || !_gameObject->activeInHierarchy()) return;
    if (enabled && !_enableCalled) {
        // Set before the callback, so an OnEnable that calls SetEnabled(false) still gets its
        // matching OnDisable.
        _enableCalled = true;
        OnEnable();
    } else if (!enabled && _enableCalled) {
        _enableCalled = false;
        OnDisable();
    }
}

RoutineId Component::StartCoroutine(Routine routine) {
    // The enabled flag is not consulted: a disabled component on an active object can start
    // routines. A refusal returns 0.
    if (_destroyPending || !_gameObject->activeInHierarchy()) {
        Log::Error("Routine not started: '" + _gameObject->name() + "' is inactive");
        return 0;
    }
    Engine& e = Engine::Get();
    return e.routines().Start(this, std::move(routine), e.time(), e.frameCount());
}

void Component::StopCoroutine(RoutineId id) { Engine::Get().routines().Stop(id); }

void Component::StopAllCoroutines() {
    if (Engine* e = Engine::TryGet()) e->routines().StopAll(this);
}

void Component::RegisterInvokable(std::string name, std::function<void()> fn) {
    for (auto& [n, f] : _invokables) {
        if (n == name) {
            // Replaces the function in place, so the index held by calls already scheduled stays
            // valid and they run the new one.
            f = std::move(fn);
            return;
        }
    }
    _invokables.emplace_back(std::move(name), std::move(fn));
}

int Component::FindInvokable(std::string_view name) const {
    for (size_t i = 0; i < _invokables.size(); ++i)
        if (_invokables[i].first == name) return static_cast<int>(i);
    return -1;
}

void Component::Invoke(std::string_view name, float delay) { InvokeRepeating(name, delay, 0); }

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
    const int index = FindInvokable(name);
    if (index < 0) {
        Log::Error("Invoke: '" + std::string(name) + "' is not registered on '" + _gameObject->name() + "'");
        return;
    }
    Engine& e = Engine::Get();
    // The scheduler gets an absolute due time: at time 10 with delay 2.5 the call is due at 12.5.
    e.routines().ScheduleInvoke(this, index, e.time() + static_cast<double>(delay), repeatRate, e.frameCount());
}

void Component::CancelInvoke(std::string_view name) {
    const int index = FindInvokable(name);
    // An unknown name must stop here, because index -1 tells the scheduler to cancel all of this
    // component's calls.
    if (index >= 0) Engine::Get().routines().CancelInvokes(this, index);
}

void Component::CancelInvoke() { Engine::Get().routines().CancelInvokes(this, -1); }

bool Component::IsInvoking(std::string_view name) const {
    const int index = FindInvokable(name);
    return index >= 0 && Engine::Get().routines().IsInvoking(this, index);
}

void Component::CallInvokable(int index) {
    if (index >= 0 && static_cast<size_t>(index) < _invokables.size()) _invokables[static_cast<size_t>(index)].second();
}

}  // namespace mt
