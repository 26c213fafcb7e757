#include "content/ModelPrefabs.h"

#include <utility>
#include <vector>

namespace {
std::vector<std::pair<std::string, ModelPrefabs::Prefab>>& Table() {
    static std::vector<std::pair<std::string, ModelPrefabs::Prefab>> table;
    return table;
}
}  // namespace

void ModelPrefabs::Register(std::string name, Prefab prefab) {
    for (auto& [n, p] : Table()) {
        if (n == name) {
            p = prefab;
            return;
        }
    }
    Table().emplace_back(std::move(name), prefab);
}

ModelPrefabs::Prefab ModelPrefabs::Find(std::string_view name) {
    for (const auto& [n, p] : Table())
        if (n == name) return p;
    return nullptr;
}
