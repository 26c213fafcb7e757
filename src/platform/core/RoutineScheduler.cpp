/*
 * Keeps routines and delayed calls in one vector of entries and runs those that are due. Start
 * runs a routine up to its first wait; Resume then stores the wait it finds in the promise, and
 * RunDue or RunEndOfFrame resumes the routine once that wait is met. Stopped or finished entries
 * are only marked dead, and Compact sweeps them when _depth is 0, so indices stay good while a
 * callback runs. Each owner carries counts of its live entries, which let the stop and query calls
 * return early.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace mt {

RoutineScheduler::RoutineScheduler() {
    _entries.reserve(256);
    _ready.reserve(256);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (Entry& e : _entries)
        if (e.handle) e.handle.destroy();
    _entries.clear();
    _dead = 0;
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, double now, uint64_t frame) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    const RoutineId id = ++_nextId;
    // Entered before the first run, so the routine can already be found and stopped by code it
    // calls.
    _entries.push_back({id, owner, h, -1, 0, WaitKind::None, now, frame, nullptr, nullptr, false, false});
    ++owner->_scheduledRoutines;
    // A routine runs at once up to its first wait.
    Resume(_entries.size() - 1, now, frame);
    // Not a full sweep each time: a scene whose every cell starts a routine would be quadratic.
    CompactIfCrowded();
    return id;
}

void RoutineScheduler::ScheduleInvoke(Component* owner, int invokeIndex, double due, float repeatRate,
                                      uint64_t frame) {
    _entries.push_back({++_nextId, owner, {}, invokeIndex, repeatRate, WaitKind::Seconds, due, frame, nullptr,
                        nullptr, false, false});
    ++owner->_scheduledInvokes;
}

// The handle tells a routine from a delayed call, so this must run before the handle is cleared,
// or the wrong owner count would drop.
void RoutineScheduler::Retire(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    ++_dead;
    if (e.handle) --e.owner->_scheduledRoutines;
    else --e.owner->_scheduledInvokes;
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    Retire(e);
    // A running coroutine must not be destroyed. One that stops itself is only retired here, and
    // Resume frees its frame once it has suspended.
    if (e.handle && !e.running) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    // Ids rise with the entries' order, which sweeping keeps.
    const auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                                     [](const Entry& e, RoutineId wanted) { return e.id < wanted; });
    // A delayed call has no handle, so its id is left alone here.
    if (it != _entries.end() && it->id == id && it->handle) Kill(*it);
    CompactIfCrowded();
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner || owner->_scheduledRoutines == 0) return;
    for (Entry& e : _entries) {
        if (e.owner == owner && e.handle && !e.dead) {
            Kill(e);
            if (owner->_scheduledRoutines == 0) break;
        }
    }
    CompactIfCrowded();
}

void RoutineScheduler::CancelInvokes(const Component* owner, int invokeIndex) {
    if (!owner || owner->_scheduledInvokes == 0) return;
    for (Entry& e : _entries) {
        // A negative invokeIndex matches all of the owner's delayed calls.
        if (e.owner == owner && !e.handle && !e.dead && (invokeIndex < 0 || e.invokeIndex == invokeIndex)) {
            Kill(e);
            if (owner->_scheduledInvokes == 0) break;
        }
    }
    CompactIfCrowded();
}

bool RoutineScheduler::IsInvoking(const Component* owner, int invokeIndex) const {
    if (owner->_scheduledInvokes == 0) return false;
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return !e.dead && !e.handle && e.owner == owner && e.invokeIndex == invokeIndex;
    });
}

size_t RoutineScheduler::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::Resume(size_t index, double now, uint64_t frame) {
    if (!_entries[index].handle) {
        // A delayed call.
        Entry& e = _entries[index];
        Component* owner = e.owner;
        const int fn = e.invokeIndex;
        // The next due time counts from the last one, not from now: due at 1.0 with rate 0.5 and
        // run at 1.2, the call is due again at 1.5. A single call is retired first, so IsInvoking
        // no longer counts it while it runs.
        if (e.repeatRate > 0) {
            e.due += e.repeatRate;
            e.frameSet = frame;
        } else {
            Retire(e);
        }
        ++_depth;
        owner->CallInvokable(fn);
        --_depth;
        return;
    }
    Routine::Handle h = _entries[index].handle;
    _entries[index].running = true;
    ++_depth;
    h.resume();
    --_depth;
    // The vector may have grown while the routine ran: look the entry up again.
    Entry& e = _entries[index];
    e.running = false;
    if (e.dead || h.done()) {
        Retire(e);  // while the handle still says what kind of entry it is
        h.destroy();
        e.handle = {};
        return;
    }
    const WaitRequest& w = h.promise().wait;
    e.kind = w.kind;
    e.frameSet = frame;
    e.condition = w.condition;
    e.context = w.context;
    // Other waits take the current time, so RunDue orders them by when they began to wait.
    e.due = w.kind == WaitKind::Seconds ? now + static_cast<double>(w.seconds) : now;
}

void RoutineScheduler::RunDue(double now, uint64_t frame) {
    _ready.clear();
    for (uint32_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        // A wait set in frame 7 is first looked at in frame 8, so even a wait of 0 seconds lasts
        // until the next frame.
        if (e.dead || e.frameSet >= frame) continue;
        switch (e.kind) {
            case WaitKind::Seconds:
                if (e.due <= now) _ready.push_back(i);
                break;
            case WaitKind::NextFrame:
            case WaitKind::None:
                _ready.push_back(i);
                break;
            case WaitKind::Until:
                if (!e.condition || e.condition(e.context)) _ready.push_back(i);
                break;
            case WaitKind::EndOfFrame:
                break;
        }
    }
    std::sort(_ready.begin(), _ready.end(), [this](uint32_t a, uint32_t b) {
        const Entry& x = _entries[a];
        const Entry& y = _entries[b];
        return x.due != y.due ? x.due < y.due : x.id < y.id;
    });
    for (size_t k = 0; k < _ready.size(); ++k) {
        const uint32_t i = _ready[k];
        if (_entries[i].dead) continue;  // stopped by a routine that ran before it
        Resume(i, now, frame);
    }
    Compact();
}

void RoutineScheduler::RunEndOfFrame(double now, uint64_t frame) {
    _ready.clear();
    // Gathered before any of them runs, so a routine that waits for the end of the frame again is
    // not resumed twice in this pass.
    for (uint32_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].dead && _entries[i].kind == WaitKind::EndOfFrame) _ready.push_back(i);
    for (size_t k = 0; k < _ready.size(); ++k) {
        const uint32_t i = _ready[k];
        if (!_entries[i].dead) Resume(i, now, frame);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (_depth != 0 || _dead == 0) return;
    std::erase_if(_entries, [](const Entry& e) { return e.dead; });
    _dead = 0;
}

void RoutineScheduler::CompactIfCrowded() {
    // With 10 entries, 5 dead ones stay and 6 bring a sweep, which keeps the average cost of a
    // removal small.
    if (2 * _dead > _entries.size()) Compact();
}

}  // namespace mt
