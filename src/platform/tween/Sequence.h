#pragma once
// A timeline of tweens and callbacks, built once and replayed as often as needed:
//
//   Sequence seq = Sequence::Create().SetAutoKill(false).Pause();
//   seq.Append(Tween::Move(t, a, 0.5f))             // 0.0 - 0.5
//      .Join(Tween::Rotate(t, r, 0.5f))             // 0.0 - 0.5, with the last appended
//      .AppendInterval(0.1f)                        // 0.5 - 0.6
//      .AppendCallback([this] { Hide(); })          // at 0.6
//      .Insert(0.25f, Tween::Scale(t, 2.0f, 1.0f)); // 0.25 - 1.25
//   seq.Restart();
//
// A tween placed in a sequence belongs to it: its own delay becomes part of its place (it starts
// that much later) and its loops take their full time (N loops of d take N x d; endless loops
// count once). Join goes to where the last Append, Join, Insert or callback went, that place
// including any delay. Tweens inside read their start values when the playhead first reaches
// them. Completing a sequence sets every tween to its end state without running the callbacks
// inside. Callbacks may kill, complete or restart the sequence they are in.
//
// Fill a sequence before it first plays (a paused one can be filled at any time); once it has
// started, tween callbacks cannot add to it.
#include <functional>
#include <vector>

#include "platform/tween/TweenControls.h"

namespace mt {

class Tween;

class Sequence : public TweenControls<Sequence> {
public:
    using TweenControls::TweenControls;

    static Sequence Create();

    Sequence& Append(const TweenBase& tween);
    Sequence& Join(const TweenBase& tween);
    Sequence& Insert(float atSeconds, const TweenBase& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // Every object a tween inside animates (nested sequences' too), added to out.
    void Targets(std::vector<const Object*>& out) const;
};

}  // namespace mt
