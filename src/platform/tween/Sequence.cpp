/*
 * Forwards each building step, with the sequence's handle, to the tween manager, which keeps the
 * timeline. Steps return the same object so that calls chain, and when there is no current manager
 * they do nothing.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenManager.h"

namespace mt {

// Without a manager this gives a default-constructed sequence instead of failing.
Sequence Sequence::Create() {
    TweenManager* m = TweenManager::TryGet();
    return m ? Sequence(m->Create(detail::TrackKind::Sequence, 0.0f, nullptr)) : Sequence();
}

// An insert at the present end: if the sequence ends at 0.5, the tween is placed at 0.5.
Sequence& Sequence::Append(const TweenBase& tween) {
    if (TweenManager* m = TweenManager::Current()) m->Insert(_handle, tween.handle(), m->SequenceEnd(_handle));
    return *this;
}

Sequence& Sequence::Join(const TweenBase& tween) {
    if (TweenManager* m = TweenManager::Current()) m->Join(_handle, tween.handle());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenBase& tween) {
    if (TweenManager* m = TweenManager::Current()) m->Insert(_handle, tween.handle(), atSeconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenManager* m = TweenManager::Current()) m->AppendInterval(_handle, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // The end is looked up at this call, so tweens appended later do not shift the callback.
    if (TweenManager* m = TweenManager::Current()) m->InsertCallback(_handle, m->SequenceEnd(_handle), std::move(callback));
    return *this;
}

void Sequence::Targets(std::vector<const Object*>& out) const {
    if (const TweenManager* m = TweenManager::Current()) m->SequenceTargets(_handle, out);
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenManager* m = TweenManager::Current()) m->InsertCallback(_handle, atSeconds, std::move(callback));
    return *this;
}

}  // namespace mt
