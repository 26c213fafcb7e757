#pragma once
// Resumes waiting routines and delayed calls. Everything that comes due in one frame runs in
// order of its due time, ties in start order, so a 0.001 s wait always resumes before a
// 0.0011 s wait started in the same frame. A wait never resumes in the frame it began.
#include <cstdint>
#include <vector>

#include "platform/core/Routine.h"

namespace mt {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineId Start(Component* owner, Routine routine, double now, uint64_t frame);
    void ScheduleInvoke(Component* owner, int invokeIndex, double due, float repeatRate, uint64_t frame);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    void CancelInvokes(const Component* owner, int invokeIndex);  // -1: all of the owner's
    bool IsInvoking(const Component* owner, int invokeIndex) const;
    size_t ActiveCount() const;

    void RunDue(double now, uint64_t frame);
    void RunEndOfFrame(double now, uint64_t frame);
    void Clear();

private:
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;  // null for a delayed call
        int invokeIndex;
        float repeatRate;
        WaitKind kind;
        double due;
        uint64_t frameSet;
        bool (*condition)(const void*);
        const void* context;
        bool dead;
        bool running;
    };

    void Resume(size_t index, double now, uint64_t frame);
    void Kill(Entry& e);
    // Marks an entry dead and takes it off its owner's count (the owner is alive whenever an
    // entry dies: a component's entries are all stopped before it goes).
    void Retire(Entry& e);
    void Compact();
    // After stopping entries outside the frame's runs: sweeps only once the dead outnumber the
    // living, so destroying many components one by one stays linear.
    void CompactIfCrowded();

    std::vector<Entry> _entries;
    std::vector<uint32_t> _ready;
    size_t _dead = 0;  // dead entries not yet swept
    RoutineId _nextId = 0;
    int _depth = 0;  // nested stage runs (a routine that starts a routine that finishes)
};

}  // namespace mt
