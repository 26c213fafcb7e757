#pragma once
// Runs one frame at a time in a fixed order:
//   starts, physics, interface pointer, pointer messages, updates, routines, tweens, late updates, render,
//   end-of-frame routines, destruction, scene change.
// The subsystems outside the core (input, tweens, rendering) plug into their stage with a hook.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"

namespace mt {

class Component;
class GameObject;
class SceneManager;

enum class FrameStage { Physics, Interface, PointerMessages, Tweens, Render, Count };

class Engine {
public:
    using Hook = std::function<void()>;
    using HookId = int;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet();

    SceneManager& scenes() { return *_scenes; }
    RoutineScheduler& routines() { return _routines; }

    void Step(float deltaTime);

    double time() const { return _time; }
    float deltaTime() const { return _deltaTime; }
    uint64_t frameCount() const { return _frameCount; }
    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    HookId AddHook(FrameStage stage, Hook hook);
    void RemoveHook(HookId id);

    // Window hidden or shown, tab switched: OnApplicationPause to every live component.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return _paused; }

    // Bookkeeping called by GameObject and Component.
    void Register(Component* c, bool updates, bool lateUpdates);
    void Unregister(Component* c);
    void QueueStart(Component* c);
    void QueueDestroy(GameObject* o);
    void QueueDestroy(Component* c);
    size_t componentCount() const;

private:
    void RunStarts();
    void RunHooks(FrameStage stage);
    void RunDestruction();
    void CompactLists();

    struct HookEntry {
        HookId id;
        FrameStage stage;
        Hook fn;
    };

    std::unique_ptr<SceneManager> _scenes;
    RoutineScheduler _routines;
    std::vector<Component*> _all;
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Component>> _startScratch;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<HookEntry> _hooks;
    HookId _nextHook = 0;
    bool _listsDirty = false;
    double _time = 0;
    float _deltaTime = 0;
    uint64_t _frameCount = 0;
    int _targetFrameRate = -1;
    bool _paused = false;
};

}  // namespace mt
