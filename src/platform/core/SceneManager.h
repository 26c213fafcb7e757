#pragma once
// Scenes by build index. A scene's content comes from a builder registered by name; opening a
// scene replaces the current one at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace mt {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static SceneManager& Get();

    // The scene names in build order.
    void SetBuildList(std::vector<std::string> names) { _buildList = std::move(names); }
    const std::vector<std::string>& buildList() const { return _buildList; }
    int sceneCountInBuildSettings() const { return static_cast<int>(_buildList.size()); }

    void RegisterBuilder(std::string sceneName, Builder builder);
    // Used for scene names with no builder of their own (level scenes built from files).
    void SetFallbackBuilder(Builder builder) { _fallback = std::move(builder); }
    // Whether a scene of that name has a builder of its own (a side scene can open).
    bool HasBuilder(std::string_view sceneName) const {
        for (const auto& [name, builder] : _builders)
            if (name == sceneName) return true;
        return false;
    }

    // Opens a scene at the end of this frame, replacing the current one.
    void LoadScene(int buildIndex);
    // By name: a scene of the build list, or else a side scene (one with a builder of its own
    // that is not in the list: the game's screens beside its levels), which opens with build
    // index -1 and leaves the list's count and order alone.
    void LoadScene(std::string_view name);
    // Opens a scene at once; only for starting the app or outside a frame.
    void LoadSceneNow(int buildIndex);
    bool hasPendingLoad() const { return _pending >= 0 || !_pendingSide.empty(); }

    Scene& GetActiveScene();
    Scene& persistentScene() { return *_persistent; }
    Event<Scene&, LoadSceneMode>& sceneLoaded() { return _sceneLoaded; }

    // Called by the engine at the scene-change step of the frame.
    void ApplyPendingLoad();
    void UnloadAll();

private:
    friend class Engine;
    SceneManager();

    std::vector<std::string> _buildList;
    std::vector<std::pair<std::string, Builder>> _builders;
    Builder _fallback;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    Event<Scene&, LoadSceneMode> _sceneLoaded;
    int _pending = -1;
    std::string _pendingSide;  // a side scene to open instead, by name
};

}  // namespace mt
