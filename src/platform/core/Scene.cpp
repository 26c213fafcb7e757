#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Ref.h"

namespace mt {

Scene::~Scene() { Unload(); }

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    for (const auto& o : _objects)
        if (!o->transform().parent()) out.push_back(o.get());
}

void Scene::Activate() {
    if (_activated) return;
    _activated = true;
    // Over a snapshot: a creation callback may move its object out of this scene (kept across
    // loads) or destroy one, which would shift an index loop past the next object. Objects
    // created by the callbacks wake as they are made.
    std::vector<Ref<GameObject>> order;
    order.reserve(_objects.size());
    for (const auto& o : _objects) order.emplace_back(o.get());
    for (const Ref<GameObject>& o : order)
        if (GameObject* live = o.Get()) live->ActivateComponents();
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
