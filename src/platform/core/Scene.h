#pragma once
// A loaded scene: its objects in creation order, its name and build index.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace mt {

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    ~Scene();

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    bool activated() const { return _activated; }
    size_t objectCount() const { return _objects.size(); }
    GameObject* object(size_t i) const { return _objects[i].get(); }
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    // Room for that many objects, so building them moves none (a reload knows its count).
    void ReserveObjects(size_t count) { _objects.reserve(count); }

    // Runs every creation callback in object order; starts follow before the next update.
    void Activate();
    // Destroys every object at once.
    void Unload();

private:
    friend class GameObject;
    friend class Engine;
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);

    std::string _name;
    int _buildIndex;
    bool _activated = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace mt
