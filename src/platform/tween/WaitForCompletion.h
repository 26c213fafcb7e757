#pragma once
// Lets a waiting routine wait for a tween or sequence:
//   co_await WaitForCompletion(Tween::Move(holder, target, 0.5f).SetEase(Ease::Linear));
// Resumes in the routine stage after the tween completes or is killed (at once if it already
// has). Allocates nothing: the awaiter lives in the routine's frame.
#include "platform/core/Routine.h"
#include "platform/tween/TweenBase.h"

namespace mt {

class TweenCompletion {
public:
    explicit TweenCompletion(const TweenBase& tween) : _tween(tween) {}

    bool await_ready() const noexcept { return Done(this); }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = {WaitKind::Until, 0.0f, &TweenCompletion::Done, this}; }
    void await_resume() const noexcept {}

private:
    static bool Done(const void* self) {
        const TweenBase& t = static_cast<const TweenCompletion*>(self)->_tween;
        return !t.IsActive() || t.IsComplete();
    }

    TweenBase _tween;
};

inline TweenCompletion WaitForCompletion(const TweenBase& tween) { return TweenCompletion(tween); }

}  // namespace mt
