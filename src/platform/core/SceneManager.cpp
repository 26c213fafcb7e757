/*
 * Splits a scene change in two: LoadScene only records a request, as a build index or a side-scene
 * name, and ApplyPendingLoad later unloads the active scene, builds its successor, activates it
 * and tells subscribers. At most one request is held, so the latest valid one wins. Loads leave
 * the persistent scene alone; UnloadAll empties it too.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mt {

SceneManager& SceneManager::Get() { return Engine::Get().scenes(); }

SceneManager::SceneManager()
    : _active(std::make_unique<Scene>("untitled", -1)), _persistent(std::make_unique<Scene>("persistent", -1)) {
    _active->Activate();
    _persistent->Activate();
}

void SceneManager::RegisterBuilder(std::string sceneName, Builder builder) {
    for (auto& [name, b] : _builders) {
        if (name == sceneName) {
            // Replacing in place keeps names unique, so a lookup matches at most one builder.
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
    _pendingSide.clear();
}

void SceneManager::LoadScene(std::string_view name) {
    for (size_t i = 0; i < _buildList.size(); ++i) {
        if (_buildList[i] == name) {
            LoadScene(static_cast<int>(i));
            return;
        }
    }
    for (const auto& [n, b] : _builders) {
        if (n == name) {
            _pendingSide = std::string(name);
            _pending = -1;
            return;
        }
    }
    Log::Error("Scene '" + std::string(name) + "' is not in the build list and has no builder");
}

void SceneManager::LoadSceneNow(int buildIndex) {
    LoadScene(buildIndex);
    ApplyPendingLoad();
}

Scene& SceneManager::GetActiveScene() { return *_active; }

void SceneManager::ApplyPendingLoad() {
    if (_pending < 0 && _pendingSide.empty()) return;
    const int index = _pending;
    // Both request fields are cleared before the unload callbacks and the builder run, so a
    // LoadScene made from one of them stays queued for the next call.
    _pending = -1;
    const std::string name = index >= 0 ? _buildList[static_cast<size_t>(index)] : std::move(_pendingSide);
    _pendingSide.clear();

    // Read before Unload empties the list; the old count only sizes the new scene's storage and
    // does not limit it.
    const size_t previous = _active->objectCount();
    _active->Unload();
    _active = std::make_unique<Scene>(name, index);
    _active->ReserveObjects(previous);
    const Builder* builder = nullptr;
    for (const auto& [n, b] : _builders)
        if (n == name) builder = &b;
    if (!builder && _fallback) builder = &_fallback;
    if (builder) {
        (*builder)(*_active);
    } else {
        Log::Error("Scene '" + name + "' has no builder; it opens empty");
    }
    // Comes after the builder, so the creation callbacks run here can reach what it made.
    _active->Activate();
    if (_sceneLoaded.HasSubscribers()) _sceneLoaded(*_active, LoadSceneMode::Single);
}

void SceneManager::UnloadAll() {
    _active->Unload();
    _persistent->Unload();
}

}  // namespace mt
