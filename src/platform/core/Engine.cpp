/*
 * Holds the component lists and drives them through each frame. Components enter by Register and
 * QueueStart, get Start before their updates, and leave by Unregister, which only blanks their
 * slots so that running loops keep their positions. Destruction and scene changes wait until the
 * frame's callbacks are done, and CompactLists then closes the gaps. Each component stores its own
 * place in the lists, so the lists and _listIndex must change together.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace mt {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() {
    assert(!g_engine && "one engine at a time");
    g_engine = this;
    _all.reserve(4096);
    _updaters.reserve(4096);
    _lateUpdaters.reserve(256);
    _pendingStart.reserve(4096);
    _startScratch.reserve(4096);
    _destroyObjects.reserve(256);
    _destroyComponents.reserve(64);
    // Subsystems made on first use add their hook from inside a running hook: no reallocation.
    _hooks.reserve(16);
    _scenes.reset(new SceneManager());
}

Engine::~Engine() {
    // Scenes go first, while g_engine and _routines still exist, because component destructors
    // call back into Unregister.
    _scenes->UnloadAll();
    _routines.Clear();
    _scenes.reset();
    g_engine = nullptr;
}

Engine& Engine::Get() {
    assert(g_engine && "no engine running");
    return *g_engine;
}

// For code that may run when no engine exists, such as destructors; null then.
Engine* Engine::TryGet() { return g_engine; }

Engine::HookId Engine::AddHook(FrameStage stage, Hook hook) {
    // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer hook.
    _hooks.push_back({++_nextHook, stage, std::move(hook)});
    return _nextHook;
}

void Engine::RemoveHook(HookId id) {
    std::erase_if(_hooks, [id](const HookEntry& h) { return h.id == id; });
}

void Engine::RunHooks(FrameStage stage) {
    // The size is read again on each pass, so a hook added by a running hook for the same stage
    // still runs in this pass.
    for (size_t i = 0; i < _hooks.size(); ++i)
        if (_hooks[i].stage == stage) _hooks[i].fn();
}

void Engine::Register(Component* c, bool updates, bool lateUpdates) {
    // The index is the slot about to be filled. Lists the component does not join keep -1.
    c->_listIndex[0] = static_cast<int>(_all.size());
    _all.push_back(c);
    if (updates) {
        c->_listIndex[1] = static_cast<int>(_updaters.size());
        _updaters.push_back(c);
    }
    if (lateUpdates) {
        c->_listIndex[2] = static_cast<int>(_lateUpdaters.size());
        _lateUpdaters.push_back(c);
    }
}

void Engine::Unregister(Component* c) {
    // Holes are left and swept at the end of the frame, so lists never shift under a loop.
    std::vector<Component*>* lists[3] = {&_all, &_updaters, &_lateUpdaters};
    for (int k = 0; k < 3; ++k) {
        const int i = c->_listIndex[k];
        // The slot is blanked only if it really holds this component, so a stale index cannot
        // remove another one.
        if (i >= 0 && static_cast<size_t>(i) < lists[k]->size() && (*lists[k])[static_cast<size_t>(i)] == c)
            (*lists[k])[static_cast<size_t>(i)] = nullptr;
        c->_listIndex[k] = -1;
    }
    // The scheduler must drop its work for the component too, or it would later call into a
    // destroyed object.
    _routines.StopAll(c);
    _routines.CancelInvokes(c, -1);
    _listsDirty = true;
}

void Engine::QueueStart(Component* c) { _pendingStart.emplace_back(c); }

void Engine::QueueDestroy(GameObject* o) { _destroyObjects.emplace_back(o); }
void Engine::QueueDestroy(Component* c) { _destroyComponents.emplace_back(c); }

size_t Engine::componentCount() const {
    return static_cast<size_t>(std::count_if(_all.begin(), _all.end(), [](Component* c) { return c != nullptr; }));
}

void Engine::RunStarts() {
    if (_pendingStart.empty()) return;
    // Components created during a Start get their own Start next frame.
    _startScratch.swap(_pendingStart);
    // After the swap this is the old scratch list; it collects the starts for the next frame while
    // the loop walks the current ones.
    _pendingStart.clear();
    for (size_t i = 0; i < _startScratch.size(); ++i) {
        Component* c = _startScratch[i].Get();
        // Skips components destroyed while waiting and those queued more than once.
        if (!c || c->_started) continue;
        if (!c->isActiveAndEnabled()) {
            _pendingStart.push_back(c);  // starts once it is enabled and active
            continue;
        }
        // Set before the call, so the component already counts as started while its own Start
        // runs.
        c->_started = true;
        c->Start();
    }
    _startScratch.clear();
}

void Engine::Step(float deltaTime) {
    _deltaTime = deltaTime;
    // Time and frame number move first, so all callbacks in this step see the new values.
    _time += static_cast<double>(deltaTime);
    ++_frameCount;

    RunStarts();
    RunHooks(FrameStage::Physics);
    RunHooks(FrameStage::Interface);
    RunHooks(FrameStage::PointerMessages);
    for (size_t i = 0; i < _updaters.size(); ++i) {
        Component* c = _updaters[i];
        // The loop also reaches components registered during this pass, but they are not started
        // yet and wait for the next frame. Blank slots belong to components removed this frame.
        if (c && c->_started && c->isActiveAndEnabled()) c->Update();
    }
    _routines.RunDue(_time, _frameCount);
    RunHooks(FrameStage::Tweens);
    for (size_t i = 0; i < _lateUpdaters.size(); ++i) {
        Component* c = _lateUpdaters[i];
        if (c && c->_started && c->isActiveAndEnabled()) c->LateUpdate();
    }
    RunHooks(FrameStage::Render);
    _routines.RunEndOfFrame(_time, _frameCount);
    RunDestruction();
    _scenes->ApplyPendingLoad();
    // Runs last, so it also sweeps slots blanked by the destruction and scene change just above.
    CompactLists();
}

void Engine::RunDestruction() {
    // Destroys queued during OnDestroy run in the same step.
    for (size_t i = 0; i < _destroyComponents.size(); ++i)
        if (Component* c = _destroyComponents[i].Get()) GameObject::DestroyImmediate(c);
    // Entries were read through Ref, so one whose target is already gone gave null and was
    // skipped.
    _destroyComponents.clear();
    for (size_t i = 0; i < _destroyObjects.size(); ++i)
        if (GameObject* o = _destroyObjects[i].Get()) GameObject::DestroyImmediate(o);
    _destroyObjects.clear();
}

void Engine::CompactLists() {
    if (!_listsDirty) return;
    _listsDirty = false;
    std::vector<Component*>* lists[3] = {&_all, &_updaters, &_lateUpdaters};
    for (int k = 0; k < 3; ++k) {
        std::erase(*lists[k], nullptr);
        // Moved components need their new place: [A, null, B] becomes [A, B] and B's index drops
        // from 2 to 1. With the old index, Unregister would miss the slot and leave a dangling
        // pointer behind.
        for (size_t i = 0; i < lists[k]->size(); ++i) (*lists[k])[i]->_listIndex[k] = static_cast<int>(i);
    }
    std::erase_if(_pendingStart, [](const Ref<Component>& c) { return !c; });
}

void Engine::SetApplicationPaused(bool paused) {
    _paused = paused;
    for (size_t i = 0; i < _all.size(); ++i) {
        Component* c = _all[i];
        // Components that have not had Awake, or are disabled or inactive, are not told; they can
        // read applicationPaused instead.
        if (c && c->_awakeCalled && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

float Time::deltaTime() { return Engine::Get().deltaTime(); }
// Narrowed to float, which loses fine steps as the total grows; timeAsDouble keeps them.
float Time::time() { return static_cast<float>(Engine::Get().time()); }
double Time::timeAsDouble() { return Engine::Get().time(); }
uint64_t Time::frameCount() { return Engine::Get().frameCount(); }
int Time::targetFrameRate() { return Engine::Get().targetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { Engine::Get().SetTargetFrameRate(fps); }

}  // namespace mt
