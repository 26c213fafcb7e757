#pragma once
// Models by name: each prefab builds its model under a cell's holder. A name with no prefab
// (unknown, or not built yet) leaves the holder empty.
#include <string>
#include <string_view>

namespace mt {
class GameObject;
class Scene;
}  // namespace mt

class ModelPrefabs {
public:
    using Prefab = void (*)(mt::Scene& scene, mt::GameObject& holder);

    static void Register(std::string name, Prefab prefab);
    static Prefab Find(std::string_view name);
};
