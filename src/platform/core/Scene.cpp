#include "platform/core/Scene.h"

#include <algorithm>

namespace mt {

Scene::~Scene() { Unload(); }

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    for (const auto& o : _objects)
        if (!o->transform().parent()) out.push_back(o.get());
}

void Scene::Activate() {
    if (_activated) return;
    _activated = true;
    // Index loop: creation callbacks may create more objects, which wake as they are made.
    const size_t n = _objects.size();
    for (size_t i = 0; i < n && i < _objects.size(); ++i) _objects[i]->ActivateComponents();
}

void Scene::Unload() {
    // Every callback first, then one sweep: removing objects one by one would be quadratic.
    for (const auto& o : _objects) o->_destroyPending = true;
    for (size_t i = 0; i < _objects.size(); ++i) GameObject::RunDestroyCallbacks(_objects[i].get());
    std::vector<std::unique_ptr<GameObject>> doomed;
    doomed.swap(_objects);
    doomed.clear();
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->_scene = this;
    _objects.push_back(std::move(object));
    return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(_objects.begin(), _objects.end(), [object](const auto& p) { return p.get() == object; });
    if (it == _objects.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _objects.erase(it);
    return owned;
}

}  // namespace mt
