#pragma once
// What every tween and sequence handle can tell about the tween it names. A handle is a small
// value: copy it freely. Once its tween is killed (or finished with auto-kill on) it reads as
// inactive and every call on it does nothing, even after the pool has reused the slot.
#include <cstdint>

namespace mt {

class TweenBase {
public:
    TweenBase() = default;
    explicit TweenBase(uint64_t handle) : _handle(handle) {}

    // Not killed yet. Finished tweens with auto-kill off stay active.
    bool IsActive() const;
    // Playing (its delay included) and not finished. A tween inside a sequence plays while its
    // sequence plays and the playhead is inside it.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Length of one loop, or of all loops (infinite for endless ones); the delay is not part of it.
    float Duration(bool includeLoops = true) const;
    // Time played since the start (after the delay), over all loops or inside the current one.
    float Elapsed(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;

    uint64_t handle() const { return _handle; }
    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenBase& other) const { return _handle == other._handle; }

protected:
    uint64_t _handle = 0;
};

}  // namespace mt
