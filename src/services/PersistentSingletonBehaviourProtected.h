#pragma once
// Persistent singleton: the first copy to wake becomes the instance, survives every scene load
// and hears about each one (the boot scene apart from game scenes); any later copy removes its
// whole object at once while it wakes. One slot per concrete type T.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

namespace TovrinSDK {

template <class T>
class PersistentSingletonBehaviourProtected : public mt::Component {
public:
    // Not for subclasses to replace: OnAwake is theirs.
    void Awake() final {
        validRef = false;
        if (!_instance) {
            _instance.Reset(static_cast<T*>(this));
            _sceneLoaded = mt::SceneManager::Get().sceneLoaded().Add(
                [this](mt::Scene& scene, mt::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
            mt::GameObject::DontDestroyOnLoad(&gameObject());
            validRef = true;
            OnAwake();
            return;
        }
        if (_instance.Get() != static_cast<T*>(this)) mt::GameObject::DestroyImmediate(&gameObject());
    }

    void OnDestroy() override {
        if (!validRef) return;
        if (mt::Engine* engine = mt::Engine::TryGet()) engine->scenes().sceneLoaded().Remove(_sceneLoaded);
        // The slot is left as it is: a destroyed instance reads as none, so a later copy takes over.
    }

    virtual void OnSceneLoaded(mt::Scene& scene, mt::LoadSceneMode mode) {
        if (scene.buildIndex() == 0 || scene.name() == "boot") {
            OnBootSceneLoaded();
        } else {
            OnGameSceneLoaded(scene, mode);
        }
    }
    virtual void OnBootSceneLoaded() {}
    virtual void OnGameSceneLoaded(mt::Scene& /*gameScene*/, mt::LoadSceneMode /*mode*/) {}

protected:
    PersistentSingletonBehaviourProtected() = default;
    virtual void OnAwake() {}
    static T* instance() { return _instance.Get(); }
    bool IsRefValid() const { return validRef; }

private:
    inline static mt::Ref<T> _instance;
    bool validRef = false;
    mt::EventHandle _sceneLoaded = 0;
};

}  // namespace TovrinSDK
