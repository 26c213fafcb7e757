/*
 * Creates game objects, moves them between scenes and tears them down, running their components'
 * callbacks along the way. Attach and a switch to active lead to ActivateComponents, which runs
 * Awake and OnEnable; RefreshActiveInHierarchy and the destroy paths run the matching OnDisable.
 * The flags _awakeCalled, _enableCalled and _destroyPending change before the callback they guard,
 * so a nested call does not repeat it. Scenes hold the ownership, passed on as a unique_ptr
 * through Release and Adopt.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace mt {

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _transform(*this), _scene(scene) {}

GameObject::~GameObject() {
    _components.clear();
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (!scene) scene = &SceneManager::Get().GetActiveScene();
    return scene->Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
}

void GameObject::Attach(std::unique_ptr<Component> component, bool updates, bool lateUpdates) {
    Component* c = component.get();
    // The back pointer and the engine's registration come first, because Awake may run before
    // Attach returns. In a scene not yet activated the component waits for a later
    // ActivateComponents.
    c->_gameObject = this;
    _components.push_back(std::move(component));
    Engine::Get().Register(c, updates, lateUpdates);
    if (_scene && _scene->activated() && _activeInHierarchy) ActivateComponents();
}

void GameObject::ActivateComponents() {
    if (_destroyPending) return;
    // An Awake may destroy its component or this whole object at once: check before going on.
    const uint32_t self = Slot(), selfGeneration = Generation();
    for (size_t i = 0; i < _components.size();) {
        Component* c = _components[i].get();
        if (c->_destroyPending || !_activeInHierarchy) {
            ++i;
            continue;
        }
        const uint32_t slot = c->Slot(), generation = c->Generation();
        if (!c->_awakeCalled) {
            c->_awakeCalled = true;
            c->Awake();
            if (!Object::Resolve(self, selfGeneration)) return;
            if (Object::Resolve(slot, generation)) Engine::Get().QueueStart(c);
        }
        // A disabled component still gets Awake and its queued start, but not OnEnable. An Awake
        // that switched the object off also holds OnEnable back.
        if (Object::Resolve(slot, generation) && c->_enabled && !c->_enableCalled && _activeInHierarchy) {
            c->_enableCalled = true;
            c->OnEnable();
            if (!Object::Resolve(self, selfGeneration)) return;
        }
        // A component removed meanwhile shifted the rest down; revisiting one is harmless.
        if (i < _components.size() && _components[i].get() == c) ++i;
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = _transform.parent();
    // Only the direct parent is asked, because the refresh runs from the top down and has settled
    // it already. A child with _activeSelf true under an inactive parent gets false.
    const bool now = _activeSelf && (!p || p->gameObject()._activeInHierarchy);
    if (now != _activeInHierarchy) {
        _activeInHierarchy = now;
        if (now) {
            if (_scene && _scene->activated()) ActivateComponents();
        } else {
            for (auto& c : _components) {
                if (c->_enableCalled) {
                    c->_enableCalled = false;
                    c->OnDisable();
                }
                c->StopAllCoroutines();
            }
        }
    }
    // Index loop: a callback may reparent.
    for (size_t i = 0; i < _transform.childCount(); ++i) _transform.GetChild(i)->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    const Transform* p = _transform.parent();
    // The scene move comes first: the refresh asks _scene whether it is activated, and that must
    // be the new parent's scene.
    if (p && p->gameObject()._scene != _scene) MoveToScene(p->gameObject()._scene);
    RefreshActiveInHierarchy();
}

// Lists a parent before its descendants: A with children B and D, and C under B, gives A, B, C, D.
// DestroyImmediate relies on this order and walks the list backwards.
void GameObject::CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (size_t i = 0; i < root->_transform.childCount(); ++i)
        CollectSubtree(&root->_transform.GetChild(i)->gameObject(), out);
}

void GameObject::MoveToScene(Scene* scene) {
    std::vector<GameObject*> subtree;
    CollectSubtree(this, subtree);
    for (GameObject* o : subtree) {
        if (o->_scene == scene) continue;
        std::unique_ptr<GameObject> owned = o->_scene->Release(o);
        if (owned) scene->Adopt(std::move(owned));
    }
}

void GameObject::RunDestroyCallbacks(GameObject* o) {
    for (size_t i = 0; i < o->_components.size(); ++i) {
        Component* c = o->_components[i].get();
        if (c->_destroyPending) continue;
        // Marked before the callbacks, so a DestroyImmediate of this component from inside them
        // returns at once and does not erase it from the list being walked.
        c->_destroyPending = true;
        if (c->_enableCalled) {
            c->_enableCalled = false;
            c->OnDisable();
        }
        if (c->_awakeCalled) c->OnDestroy();
        Engine::Get().Unregister(c);
    }
}

void GameObject::Destroy(GameObject* object) {
    if (object) Engine::Get().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component) Engine::Get().QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object || object->_destroyPending) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is marked before any callback runs, so a nested DestroyImmediate on one of
    // these objects returns early instead of deleting it halfway through.
    for (GameObject* o : subtree) o->_destroyPending = true;
    // Callbacks for the whole list run before the first deletion here, so an OnDestroy can still
    // reach its parent, children and siblings in the subtree.
    for (GameObject* o : subtree) RunDestroyCallbacks(o);
    object->_transform.DetachFromParent();
    // Children first, so no parent is deleted before the objects that point at it.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        std::unique_ptr<GameObject> owned = o->_scene ? o->_scene->Release(o) : nullptr;
        // owned goes out of scope here and deletes the object.
    }
}

void GameObject::DestroyImmediate(Component* component) {
    if (!component || component->_destroyPending) return;
    GameObject& o = component->gameObject();
    component->_destroyPending = true;
    if (component->_enableCalled) {
        component->_enableCalled = false;
        component->OnDisable();
    }
    if (component->_awakeCalled) component->OnDestroy();
    Engine::Get().Unregister(component);
    auto& list = o._components;
    // The position is looked up only now, as the callbacks may have shifted the list; the erase
    // deletes the component.
    list.erase(std::remove_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; }),
               list.end());
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject& root = object->_transform.root()->gameObject();
    root.MoveToScene(&SceneManager::Get().persistentScene());
}

GameObject* GameObject::Find(std::string_view name) {
    SceneManager& sm = SceneManager::Get();
    // The active scene is searched first, so its object wins over a persistent one of the same
    // name.
    for (Scene* s : {&sm.GetActiveScene(), &sm.persistentScene()}) {
        for (size_t i = 0; i < s->objectCount(); ++i) {
            GameObject* o = s->object(i);
            if (o->_activeInHierarchy && o->_name == name) return o;
        }
    }
    return nullptr;
}

}  // namespace mt
