// Sequences: building them, and moving their playhead over the children and callbacks.
#include "platform/tween/TweenManager.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/EaseCurves.h"

#include "platform/tween/TweenManagerShared.h"

namespace mt {

namespace {

// Builds sequences and carries a playhead move down to everything inside them. MoveSequence cuts a
// move into legs of at most one loop and turns positions into sequence time; MoveLocal walks the
// children over one leg, firing callbacks and handing tweens to GotoChild, which evaluates a track
// or calls MoveSequence again for a nested sequence. A false result ends the walk at each level
// above it. Insert and InsertCallback keep the children sorted by start time, which MoveLocal
// relies on to stop early.
int LoopIndex(const TweenNode& s, float pos) {
    const TweenExtra& x = *s.cold();
    // The very end belongs to the last loop: with a duration of 2 and 3 loops, position 6 gives
    // loop 2, while 2 already gives loop 1. The division below needs a duration above zero, which
    // callers check first.
    if (x.loops > 0 && pos >= s.duration * static_cast<float>(x.loops)) return x.loops - 1;
    return static_cast<int>(std::floor(pos / s.duration));
}
bool Backwards(const TweenNode& s, int loop) { return (s.flags & kYoyo) && (loop & 1); }
float LoopStart(const TweenNode& s, int loop) { return Backwards(s, loop) ? s.duration : 0.0f; }
float LoopEnd(const TweenNode& s, int loop) { return Backwards(s, loop) ? 0.0f : s.duration; }
// Sequence time inside one loop, after the sequence's own ease.
float LocalTime(const TweenNode& s, float pos, int loop) {
    float u = std::clamp((pos - static_cast<float>(loop) * s.duration) / s.duration, 0.0f, 1.0f);
    // Flipping before the ease makes a backward loop retrace the forward curve: a quarter into it,
    // u is 0.75.
    if (Backwards(s, loop)) u = 1.0f - u;
    return s.duration * detail::EaseCurve(s.ease, u);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sequences

bool TweenManager::MoveSequence(uint32_t i, float from, float to, Mode mode, uint32_t root) {
    TweenNode& s = _nodes[i];
    const bool entered = s.flags & kEntered;
    if (to < from) return RewindSequence(i, from, to, root);
    // Standing still is skipped only once entered; a first move from 0 to 0 must still run what
    // sits at time 0.
    if (to == from && entered) return true;
    if (s.duration <= 0.0f) {
        if (!MoveLocal(i, 0.0f, 0.0f, false, mode, root, !entered)) return false;
        s.flags |= kEntered;
        return true;
    }
    const int k0 = LoopIndex(s, from);
    const int k1 = LoopIndex(s, to);
    bool includeStart = !entered;
    float a = LocalTime(s, from, k0);
    for (int k = k0;;) {
        const float b = k == k1 ? LocalTime(s, to, k) : LoopEnd(s, k);
        if (!MoveLocal(i, a, b, b < a, mode, root, includeStart)) return false;
        s.flags |= kEntered;
        if (k == k1) return true;
        // A long frame may skip whole loops; only the last one is played.
        const int next = k1 - k > 1 ? k1 : k + 1;
        const float start = LoopStart(s, next);
        // Restarting loops of 2 seconds moved from 1.5 to 2.5 play 1.5 to 2, jump silently to 0,
        // then play 0 to 0.5 (linear ease). A yoyo entering the very next loop already stands at
        // its start.
        if (start != b && !MoveLocal(i, b, start, start < b, Mode::Goto, root, false)) return false;
        a = start;
        // A restarted loop passes its start again; a yoyo turns where the last loop ended, whose
        // callbacks have run already.
        includeStart = !(s.flags & kYoyo);
        k = next;
    }
}

// Going back in time only happens when rewinding: silently, straight to the target time.
bool TweenManager::RewindSequence(uint32_t i, float from, float to, uint32_t root) {
    TweenNode& s = _nodes[i];
    const float a = s.duration > 0.0f ? LocalTime(s, from, LoopIndex(s, from)) : 0.0f;
    const float b = s.duration > 0.0f ? LocalTime(s, to, LoopIndex(s, to)) : 0.0f;
    if (!MoveLocal(i, a, b, true, Mode::Goto, root, false)) return false;
    // Back at zero counts as not entered, so the next forward move includes callbacks at time 0
    // again.
    if (to <= 0.0f) s.flags &= ~kEntered;
    return true;
}

// Plays one leg within a single loop. Forward legs take callbacks after a and up to b, backward
// legs those from b to just before a, so one on the seam between two legs runs once; includeStart
// adds those at a. Goto moves children but fires none of the callbacks.
bool TweenManager::MoveLocal(uint32_t i, float a, float b, bool backward, Mode mode, uint32_t root,
                             bool includeStart) {
    SequenceData& data = *_nodes[i].cold()->sequence;
    const size_t count = data.children.size();
    const bool update = mode == Mode::Update;
    if (!backward) {
        // Frame times add up with rounding; a start a hair ahead counts as reached.
        const float reach = b + Tolerance(b);
        for (size_t k = 0; k < count; ++k) {
            const SequenceChild c = data.children[k];
            if (c.at > reach) break;
            if (c.node == kNoNode) {
                // The margin mirrors the one in reach: a callback at 1 fires when b is 0.999995,
                // and the next leg, starting there, must not fire it again.
                const bool after = includeStart ? c.at >= a : c.at > a + Tolerance(a);
                if (update && after && !Fire(_callbacks[c.callback], root)) return false;
                continue;
            }
            if (c.until < a) continue;
            const TweenNode& child = _nodes[c.node];
            if (c.until == a && c.until > c.at && (child.flags & kComplete)) continue;
            const float span = FullDuration(child);
            const float t = std::clamp(b - c.at, 0.0f, span);
            // Close to the end, t snaps to the full span, because GotoChild marks a child complete
            // only at its full duration.
            if (!GotoChild(c.node, span - t <= Tolerance(c.until) ? span : t, true, mode, root)) return false;
        }
        return true;
    }
    // Last to first, so when two children write the same property, the earlier one writes last and
    // its value stands.
    for (size_t k = count; k-- > 0;) {
        const SequenceChild c = data.children[k];
        if (c.node == kNoNode) {
            if (update && c.at >= b && (c.at < a || (includeStart && c.at == a)) &&
                !Fire(_callbacks[c.callback], root))
                return false;
            continue;
        }
        if (c.at > a || c.until < b) continue;
        if (!GotoChild(c.node, std::max(b - c.at, 0.0f), b > c.at, mode, root)) return false;
    }
    return true;
}

bool TweenManager::GotoChild(uint32_t ci, float t, bool reached, Mode mode, uint32_t root) {
    TweenNode& c = _nodes[ci];
    TweenExtra& x = *c.cold();
    if (!(c.flags & kStarted)) {
        if (!reached) return true;  // never reached: nothing to rewind, no start value to read yet
        // Start values are read when the playhead first arrives. Children run in start order, so a
        // second move of one object begins where the first left it.
        Startup(c, ci);
    }
    if (mode == Mode::Update && reached && !(c.flags & kStartFired)) {
        c.flags |= kStartFired;
        if (!FireOwn(ci, &TweenExtra::onStart, root)) return false;
    }
    const float prev = c.position;
    c.position = t;
    if (c.kind == TrackKind::Sequence) {
        if (!(reached ? MoveSequence(ci, prev, t, mode, root) : RewindSequence(ci, prev, t, root))) return false;
    } else if (!TargetAlive(c)) {
        KillNode(root);  // a target inside is gone: the whole sequence stops
        return false;
    } else {
        EvaluateTrack(c, t, reached);
        if (reached) c.flags |= kEntered;
        else c.flags &= ~kEntered;
    }
    // An instant child has a full duration of 0 and would look finished at t 0 even when rewound
    // to before its start, hence the test of reached.
    const bool atEnd = reached && t >= FullDuration(c, x);
    if (atEnd && !(c.flags & kComplete)) {
        c.flags |= kComplete;
        if (mode == Mode::Update && !FireOwn(ci, &TweenExtra::onComplete, root)) return false;
    } else if (!atEnd) {
        c.flags &= ~kComplete;
    }
    return true;
}

bool TweenManager::CanBuild(const TweenNode& s) const {
    if (s.kind != TrackKind::Sequence) {
        Log::Error("Sequence: not a sequence");
        return false;
    }
    // The parent stores the child's end time and a copy of its targets on nesting; growing the
    // child afterwards would leave both stale.
    if (s.flags & kNested) {
        Log::Error("Sequence: this sequence is inside another one; fill it before nesting it");
        return false;
    }
    if ((s.flags & kStarted) && _depth > 0) {
        Log::Error("Sequence: cannot grow a sequence that is playing, from inside a tween callback");
        return false;
    }
    return true;
}

bool TweenManager::Insert(uint64_t sequence, uint64_t child, float at) {
    TweenNode* s = Find(sequence);
    TweenNode* c = Find(child);
    if (!s || !c) return false;
    if (!CanBuild(*s)) return false;
    if (sequence == child || (c->flags & (kNested | kStarted))) {
        Log::Error("Sequence: a tween can join one sequence only, before it has started");
        return false;
    }
    const uint32_t si = IndexOf(sequence);
    const uint32_t ci = IndexOf(child);
    TweenExtra& x = *c->cold();
    // The child's own delay becomes part of its place; endless loops count once inside.
    const float start = SafeTime(at) + x.delay;
    x.delay = x.delayElapsed = 0.0f;
    c->flags |= kDelayDone;
    // Has to precede Retime and FullDuration: an endless child would have an infinite end and make
    // the parent's duration infinite too.
    if (x.loops < 0) x.loops = 1;
    Retime(*c);
    c->flags |= kNested;
    x.autoKill = false;
    x.parent = si;
    const float end = start + FullDuration(*c);
    SequenceData& data = *s->cold()->sequence;
    auto pos = std::upper_bound(data.children.begin(), data.children.end(), start,
                                [](float t, const SequenceChild& e) { return t < e.at; });
    data.children.insert(pos, SequenceChild{start, end, ci, kNoNode});
    // Includes the delay: inserted at 1 with a delay of 0.5, the child starts at 1.5, and so does
    // the next Join.
    data.lastInsert = start;
    s->duration = std::max(s->duration, end);
    auto addTarget = [&data](uint32_t slot, uint32_t generation) {
        if (slot == 0) return;
        data.targets.push_back(slot);
        data.targets.push_back(generation);
    };
    addTarget(c->targetSlot, TargetGeneration(*c));
    addTarget(x.linkSlot, x.linkGeneration);
    // Inner targets are copied up, so DependenciesAlive checks one flat list without descending
    // into nested sequences.
    if (c->kind == TrackKind::Sequence) {
        const std::vector<uint32_t>& inner = x.sequence->targets;
        data.targets.insert(data.targets.end(), inner.begin(), inner.end());
    }
    return true;
}

bool TweenManager::Join(uint64_t sequence, uint64_t child) {
    const TweenNode* s = Find(sequence);
    return s && s->cold()->sequence && Insert(sequence, child, s->cold()->sequence->lastInsert);
}

void TweenManager::AppendInterval(uint64_t sequence, float interval) {
    TweenNode* s = Find(sequence);
    if (!s || !CanBuild(*s)) return;
    // Taken before the duration grows: with a duration of 3 and an interval of 2, a following Join
    // starts at 3, alongside the gap, while the sequence now ends at 5.
    s->cold()->sequence->lastInsert = s->duration;
    s->duration += SafeTime(interval);
}

void TweenManager::InsertCallback(uint64_t sequence, float at, std::function<void()> callback) {
    TweenNode* s = Find(sequence);
    if (!s || !CanBuild(*s)) return;
    const uint32_t cb = _callbacks.Acquire();
    _callbacks[cb] = std::move(callback);
    const float start = SafeTime(at);
    SequenceData& data = *s->cold()->sequence;
    auto pos = std::upper_bound(data.children.begin(), data.children.end(), start,
                                [](float t, const SequenceChild& e) { return t < e.at; });
    data.children.insert(pos, SequenceChild{start, start, kNoNode, cb});
    data.lastInsert = start;
    s->duration = std::max(s->duration, start);
}

float TweenManager::SequenceEnd(uint64_t sequence) const {
    const TweenNode* s = Find(sequence);
    return s ? s->duration : 0.0f;
}

void TweenManager::SequenceTargets(uint64_t sequence, std::vector<const Object*>& out) const {
    const TweenNode* s = Find(sequence);
    if (!s || !s->cold()->sequence) return;
    const std::vector<uint32_t>& t = s->cold()->sequence->targets;
    for (size_t i = 0; i + 1 < t.size(); i += 2)
        if (const Object* o = Object::Resolve(t[i], t[i + 1])) out.push_back(o);
}

bool TweenManager::IsPlaying(uint64_t handle) const {
    const TweenNode* n = Find(handle);
    if (!n) return false;
    const auto running = [](const TweenNode& t) { return (t.flags & kPlaying) && !(t.flags & kComplete); };
    if (!(n->flags & kNested)) return running(*n);
    // A nested tween's own kPlaying is not consulted: it plays while the playhead is inside it and
    // the outermost sequence is running.
    if (!(n->flags & kEntered) || (n->flags & kComplete)) return false;
    const TweenNode* root = n;
    while ((root->flags & kNested) && root->cold()->parent != kNoNode) root = &_nodes[root->cold()->parent];
    return running(*root);
}

}  // namespace mt
