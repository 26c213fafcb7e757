#include "platform/core/SceneManager.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mt {

SceneManager& SceneManager::Get() { return Engine::Get().scenes(); }

SceneManager::SceneManager()
    : _active(std::make_unique<Scene>("untitled", -1)), _persistent(std::make_unique<Scene>("persistent", -1)) {
    _active->Activate();
    _persistent->Activate();
}

bool SceneManager::LoadBuildList(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error(path + ": cannot be read");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Log::Error(path + ": \"scenes\" must be an array of scene names");
        return false;
    }
    std::vector<std::string> names;
    for (const auto& n : j["scenes"]) {
        if (!n.is_string()) {
            Log::Error(path + ": \"scenes\" must hold only names");
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    _buildList = std::move(names);
    return true;
}

void SceneManager::RegisterBuilder(std::string sceneName, Builder builder) {
    for (auto& [name, b] : _builders) {
        if (name == sceneName) {
            b = std::move(builder);
            return;
        }
    }
    _builders.emplace_back(std::move(sceneName), std::move(builder));
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list (" +
                   std::to_string(sceneCountInBuildSettings()) + " scenes)");
        return;
    }
    _pending = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
    for (size_t i = 0; i < _buildList.size(); ++i) {
        if (_buildList[i] == name) {
            LoadScene(static_cast<int>(i));
            return;
        }
    }
    Log::Error("Scene '" + std::string(name) + "' is not in the build list");
}

void SceneManager::LoadSceneNow(int buildIndex) {
    LoadScene(buildIndex);
    ApplyPendingLoad();
}

Scene& SceneManager::GetActiveScene() { return *_active; }

void SceneManager::ApplyPendingLoad() {
    if (_pending < 0) return;
    const int index = _pending;
    _pending = -1;
    const std::string& name = _buildList[static_cast<size_t>(index)];

    _active->Unload();
    _active = std::make_unique<Scene>(name, index);
    const Builder* builder = nullptr;
    for (const auto& [n, b] : _builders)
        if (n == name) builder = &b;
    if (!builder && _fallback) builder = &_fallback;
    if (builder) {
        (*builder)(*_active);
    } else {
        Log::Error("Scene '" + name + "' has no builder; it opens empty");
    }
    _active->Activate();
    if (_sceneLoaded.HasSubscribers()) _sceneLoaded(*_active, LoadSceneMode::Single);
}

void SceneManager::UnloadAll() {
    _active->Unload();
    _persistent->Unload();
}

}  // namespace mt
