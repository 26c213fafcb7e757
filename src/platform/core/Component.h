#pragma once
// Behaviour attached to a GameObject, driven by the engine's callbacks.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace mt {

class GameObject;
class Transform;
struct Collision;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Engine callbacks. Awake runs when the component is created in a live scene, or when its
    // scene is activated; Start runs before its first Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseOver() {}
    virtual void OnMouseExit() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Waiting routines owned by this component; they end with it.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Delayed calls by name through the table the component registers.
    void RegisterInvokable(std::string name, std::function<void()> fn);
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float repeatRate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    // Used by the scheduler.
    void CallInvokable(int index);

    bool awakeCalled() const { return _awakeCalled; }
    bool started() const { return _started; }
    bool destroyed() const { return _destroyPending; }

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    int FindInvokable(std::string_view name) const;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awakeCalled = false;
    bool _enableCalled = false;  // OnEnable sent and no OnDisable since
    bool _started = false;
    bool _destroyPending = false;
    int _listIndex[3] = {-1, -1, -1};  // place in the engine's all/update/late-update lists
    // Live routines and delayed calls the scheduler holds for this component: with none, stopping
    // them (as every destroyed component does) costs nothing.
    uint32_t _scheduledRoutines = 0;
    uint32_t _scheduledInvokes = 0;
    std::vector<std::pair<std::string, std::function<void()>>> _invokables;
};

}  // namespace mt
