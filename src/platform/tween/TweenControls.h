#pragma once
// Settings and controls shared by Tween and Sequence; each returns the handle for chaining:
//   Tween::Scale(t, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
// Settings on a tween that has been placed in a sequence are fixed by then: delay, loops,
// auto-kill and the controls are ignored for it (control the sequence instead).
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenBase.h"
#include "platform/tween/TweenOptions.h"

namespace mt {

class Object;
class Transform;

namespace detail {
void SetEase(uint64_t handle, Ease ease);
void SetLoops(uint64_t handle, int loops, LoopType type);
void SetDelay(uint64_t handle, float seconds);
void SetAutoKill(uint64_t handle, bool autoKill);
void SetTarget(uint64_t handle, const Object* target);
void SetLink(uint64_t handle, const Object* link);
const Object* ObjectOf(const Transform& t);
void SetOnStart(uint64_t handle, std::function<void()> fn);
void SetOnComplete(uint64_t handle, std::function<void()> fn);
void Pause(uint64_t handle);
void Play(uint64_t handle);
void Restart(uint64_t handle, bool includeDelay);
void Complete(uint64_t handle, bool withCallback);
void Kill(uint64_t handle, bool complete);
}  // namespace detail

template <class Self>
class TweenControls : public TweenBase {
public:
    using TweenBase::TweenBase;

    Self& SetEase(Ease ease) { return Do(detail::SetEase, ease); }
    // loops: how many times it plays; -1 plays for ever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return Do(detail::SetLoops, loops, type); }
    // Seconds before it starts; a restart waits again. May be changed before a restart.
    Self& SetDelay(float seconds) { return Do(detail::SetDelay, seconds); }
    // On (the default): killed when it finishes. Off: kept, paused at its end, ready to restart.
    Self& SetAutoKill(bool autoKill) { return Do(detail::SetAutoKill, autoKill); }
    // The object target queries find it by. Transform tweens already target their object;
    // value tweens should name the object their getter and setter touch, so that the tween
    // stops when that object is destroyed.
    Self& SetTarget(const Object& target) { return Do(detail::SetTarget, &target); }
    Self& SetTarget(const Transform& target) { return Do(detail::SetTarget, detail::ObjectOf(target)); }
    // Killed when this object is destroyed (use it for callbacks that reach into an object).
    Self& SetLink(const Object& link) { return Do(detail::SetLink, &link); }
    Self& SetLink(const Transform& link) { return Do(detail::SetLink, detail::ObjectOf(link)); }
    // Runs when it first starts, after its delay. Inside a sequence: on each play of the sequence.
    Self& OnStart(std::function<void()> fn) { return Do(detail::SetOnStart, std::move(fn)); }
    // Runs when it reaches its end (each time, for a kept tween that is restarted).
    Self& OnComplete(std::function<void()> fn) { return Do(detail::SetOnComplete, std::move(fn)); }

    Self& Pause() { return Do(detail::Pause); }
    // Resumes a paused tween; a finished one stays finished (restart it instead).
    Self& Play() { return Do(detail::Play); }
    // Back to the start values (and the delay, unless told not to), then plays.
    Self& Restart(bool includeDelay = true) { return Do(detail::Restart, includeDelay); }
    // Jumps to the end state. Callbacks placed inside a sequence do not run; the tween's own
    // on-complete does, unless withCallback is false. Endless tweens have no end: ignored.
    Self& Complete(bool withCallback = true) { return Do(detail::Complete, withCallback); }
    // Stops it where it is (or at its end state with complete) and frees it. No callbacks run.
    void Kill(bool complete = false) { detail::Kill(_handle, complete); }

protected:
    template <class Fn, class... Args>
    Self& Do(Fn fn, Args&&... args) {
        fn(_handle, std::forward<Args>(args)...);
        return static_cast<Self&>(*this);
    }
};

}  // namespace mt
