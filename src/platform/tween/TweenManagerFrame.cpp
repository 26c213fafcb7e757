// The tween stage of a frame: the walk over every tween, the fast paths, and callbacks.
#include "platform/tween/TweenManager.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/tween/EaseCurves.h"

#include "platform/tween/TweenManagerShared.h"

namespace mt {

namespace {

constexpr uint16_t kSteadyMask = kPlaying | kComplete | kNested | kStarted | kStartFired | kDelayDone | kSnapping | kLinked;
constexpr uint16_t kSteadyBits = kPlaying | kStarted | kStartFired | kDelayDone;
// A float tween with its values given and nothing to run at its start: its first frame only
// marks it started, so it need not leave the fast path for it.
constexpr uint16_t kFirstMask = kSteadyMask | kValuesFixed | kHasOnStart;
constexpr uint16_t kFirstBits = kPlaying | kDelayDone | kValuesFixed;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The frame

// Tweens ahead of the one updating whose node a frame fetches (measured: 32 beats 16 and 64).
constexpr uint32_t kFetchAhead = 32;

void TweenManager::Update(float deltaTime) {
    const float dt = SafeTime(deltaTime);
    {
        DepthGuard guard(_depth);
        // Places do not move before the end of the frame; tweens made by callbacks come after
        // `count` and start next frame.
        const uint32_t count = _nodes.size();
        const uint32_t sweep = _sweep++ & 63u;
        for (uint32_t p = 0; p < count; ++p) {
            // Fetch ahead: with thousands running, memory latency is the cost, and a frame that
            // follows other work finds little of the list in the caches.
            if (p + kFetchAhead < count) __builtin_prefetch(&_nodes.At(p + kFetchAhead), 1);
            TweenNode& n = _nodes.At(p);
            // Only live, playing, stand-alone tweens pass these tests.
            if (StepSteadyFloat(n, dt) || StepSteadyMove(n, dt)) continue;
            if (n.state() != NodeState::Alive || (n.flags & kNested)) continue;  // holes are Free
            const uint32_t i = _nodes.KeyAt(p);
            if ((n.flags & (kPlaying | kComplete)) != kPlaying) {
                // Paused or finished ones are checked now and then, so a dead target frees them.
                if ((p & 63u) == sweep && !(TargetAlive(n) && DependenciesAlive(n))) KillNode(i);
                continue;
            }
            if (((n.flags & kLinked) || n.kind == TrackKind::Sequence) && !DependenciesAlive(n)) {
                KillNode(i);
                continue;
            }
            Advance(i, dt);
        }
    }
    if (_depth == 0) {
        FlushReleases();
        _nodes.Compact();
    }
}

namespace {

// Eased progress of a tween in the middle of its run, at playhead `to` (never negative).
float SteadyProgress(const TweenNode& n, float to) {
    float u = to * n.invDuration;
    if (!(n.flags & kOneLoop)) {
        const int k = static_cast<int>(u);  // truncation is floor here
        u -= static_cast<float>(k);
        if ((n.flags & kYoyo) && (k & 1)) u = 1.0f - u;
    }
    // The default ease and Linear inline; the rest through the table of curves.
    if (__builtin_expect(n.ease == Ease::OutQuad, 1)) return u * (2.0f - u);
    return n.ease == Ease::Linear ? u : detail::EaseCurve(n.ease, u);
}

}  // namespace

// The common cases, kept small so the loop over many tweens stays tight: a plain value tween or
// a move in the middle of its run. A value tween touches only its node's first cache line and
// its setter.
inline bool TweenManager::StepSteadyFloat(TweenNode& n, float dt) {
    if (__builtin_expect((n.flags & (kSteadyMask | kPlainFloat)) != (kSteadyBits | kPlainFloat), 0)) {
        if ((n.flags & (kFirstMask | kPlainFloat)) != (kFirstBits | kPlainFloat)) return false;
        n.flags |= kStarted | kStartFired;  // what the full path's start does for such a tween
    }
    const float to = n.position + dt;
    if (!(to < n.steadyUntil)) return false;
    n.position = to;
    n.asFloat.sink(n.asFloat.start + n.asFloat.change * SteadyProgress(n, to));
    return true;
}

inline bool TweenManager::StepSteadyMove(TweenNode& n, float dt) {
    const bool world = n.kind == TrackKind::Position;
    if ((n.flags & kSteadyMask) != kSteadyBits || (!world && n.kind != TrackKind::LocalPosition)) return false;
    const float to = n.position + dt;
    if (!(to < n.steadyUntil)) return false;
    TweenExtra& x = *n.cold();
    if (x.axes != 7 || x.loopType == LoopType::Incremental) return false;
    if (!Object::Resolve(n.targetSlot, n.asTransform.targetGeneration)) return false;  // the full path kills it
    n.position = to;
    const Vector3 p = Xyz(x.start) + Xyz(x.change) * SteadyProgress(n, to);
    if (world) n.asTransform.transform->SetPosition(p);
    else n.asTransform.transform->SetLocalPosition(p);
    return true;
}

void TweenManager::Advance(uint32_t i, float dt) {
    TweenNode& n = _nodes[i];
    TweenExtra& x = *n.cold();
    float step = dt;
    if (!(n.flags & kDelayDone)) {
        x.delayElapsed += step;
        if (x.delayElapsed < x.delay - Tolerance(x.delay)) return;
        step = std::max(0.0f, x.delayElapsed - x.delay);
        x.delayElapsed = x.delay;
        n.flags |= kDelayDone;
    }
    if (!TargetAlive(n)) {
        KillNode(i);
        return;
    }
    if (!(n.flags & kStartFired)) {
        const uint32_t version = x.version;
        if (!(n.flags & kStarted)) Startup(n, i);
        n.flags |= kStartFired;
        if (!FireOwn(i, &TweenExtra::onStart, i) || x.version != version) return;
    }
    const float full = FullDuration(n, x);
    const float from = n.position;
    float to = from + step;
    const bool ends = x.loops >= 0 && to >= full - Tolerance(full);
    if (ends) to = full;
    n.position = to;
    if (n.kind == TrackKind::Sequence) {
        const uint32_t version = x.version;
        if (!MoveSequence(i, from, to, Mode::Update, i) || x.version != version || n.state() != NodeState::Alive) return;
        n.flags |= kEntered;
        if (ends) Finish(i, true, version);
    } else if (ends) {
        // A setter may control its own tween; only the end needs to know.
        const uint32_t version = x.version;
        EvaluateTrack(n, to, true);
        if (x.version == version && n.state() == NodeState::Alive) Finish(i, true, version);
        return;
    } else {
        EvaluateTrack(n, to, true);
    }
    if (x.loops < 0 && n.duration > 0.0f && n.position >= 2.0f * n.duration) {
        // Endless: fold whole pairs of loops away so the playhead keeps its precision.
        const float pairs = std::floor(n.position / (2.0f * n.duration));
        n.position -= pairs * 2.0f * n.duration;
        x.loopBase += 2 * static_cast<int>(pairs);
    }
}

void TweenManager::Finish(uint32_t i, bool withCallback, uint32_t version) {
    TweenNode& n = _nodes[i];
    TweenExtra& x = *n.cold();
    n.flags |= kComplete | kStartFired | kEntered;
    if (withCallback && !FireOwn(i, &TweenExtra::onComplete, i)) return;
    if (n.state() == NodeState::Alive && x.version == version && x.autoKill && (n.flags & kComplete))
        KillNode(i);
}

bool TweenManager::FireOwn(uint32_t i, std::function<void()> TweenExtra::*member, uint32_t root) {
    TweenExtra& n = *_nodes[i].cold();
    if (!(n.*member)) return true;
    TweenExtra& r = *_nodes[root].cold();
    const uint32_t version = r.version;
    const uint64_t serial = _serials[i];
    // Moved out while it runs, so the callback may replace or clear it safely.
    std::function<void()> fn = std::move(n.*member);
    n.*member = nullptr;
    fn();
    if (_serials[i] == serial && _nodes[i].state() != NodeState::Free && !(n.*member)) n.*member = std::move(fn);
    return r.version == version && _nodes[root].state() == NodeState::Alive;
}

bool TweenManager::Fire(std::function<void()>& fn, uint32_t root) {
    if (!fn) return true;
    TweenNode& r = _nodes[root];
    const uint32_t version = r.cold()->version;
    fn();
    return r.cold()->version == version && r.state() == NodeState::Alive;
}

}  // namespace mt
