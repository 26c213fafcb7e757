#pragma once
// A named scene object: its Transform, its components, its active flag and layer.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/SmallVector.h"
#include "platform/core/Transform.h"

namespace mt {

class Scene;

class GameObject : public Object {
public:
    // Creates an object in the active scene (or the given one).
    static GameObject* Create(std::string name, Scene* scene = nullptr);
    // Destroys at the end of the frame, with its children and components.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Destroys at once.
    static void DestroyImmediate(GameObject* object);
    static void DestroyImmediate(Component* component);
    // Moves the object's root into the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // First active object with that name in the loaded scenes.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // Only components that override Update or LateUpdate join those per-frame lists.
        constexpr bool updates = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        constexpr bool lateUpdates = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        Attach(std::move(c), updates, lateUpdates);
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed()) out.push_back(t);
    }
    // On this object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    // On this object or any descendant, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (Transform* child : _transform.children())
            if (T* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    std::span<const std::unique_ptr<Component>> components() const { return _components.span(); }

    // Runs Awake/OnEnable on components that have not had them while the object is live.
    void ActivateComponents();
    void OnParentChanged();

private:
    friend class Scene;
    friend class Engine;
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component, bool updates, bool lateUpdates);
    static void CollectSubtree(GameObject* root, std::vector<GameObject*>& out);
    static void RunDestroyCallbacks(GameObject* object);
    void MoveToScene(Scene* scene);
    void RefreshActiveInHierarchy();
    void RemoveDestroyedComponents();

    std::string _name;
    Transform _transform;
    Scene* _scene;
    SmallVector<std::unique_ptr<Component>, 4> _components;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
};

}  // namespace mt
