// The manager's life, the settings and controls a handle forwards, and the target queries.
#include "platform/tween/TweenManager.h"

#include <memory>

#include "platform/core/GameObject.h"  // before Engine.h, whose inline code needs it
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

#include "platform/tween/TweenManagerShared.h"

namespace mt {

namespace {

// Does not own the manager. TryGet sets it and the destructor clears it, so handles used after the
// engine has gone find null and do nothing.
TweenManager* g_current = nullptr;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life

TweenManager::TweenManager() { _pending.reserve(1024); }

TweenManager::~TweenManager() {
    // The test keeps the end of one manager from clearing the pointer to another.
    if (g_current == this) g_current = nullptr;
}

TweenManager* TweenManager::Current() { return g_current; }

// Creates the manager on first use and returns null when there is no engine. The copy of the
// shared pointer inside the hook is what keeps the manager alive after this function returns.
TweenManager* TweenManager::TryGet() {
    if (g_current) return g_current;
    Engine* engine = Engine::TryGet();
    if (!engine) return nullptr;
    // The engine's hook owns the manager, so both go together.
    std::shared_ptr<TweenManager> manager(new TweenManager());
    g_current = manager.get();
    engine->AddHook(FrameStage::Tweens, [manager] { manager->Update(Engine::Get().deltaTime()); });
    return g_current;
}

// Goes by place, which includes killed nodes, hence the state test. A sequence counts as one,
// whatever it holds.
size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (uint32_t p = 0; p < _nodes.size(); ++p) {
        const TweenNode& t = _nodes.At(p);
        n += t.state() == NodeState::Alive && !(t.flags & kNested);
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// Settings and controls

void TweenManager::MakeFrom(uint64_t handle, bool relative) {
    TweenNode* n = Find(handle);
    // A second call is refused through kValuesFixed; it would otherwise take the value written by
    // the first as the one to return to.
    if (!n || (n->flags & (kStarted | kNested | kValuesFixed))) return;
    if (!CanBeFrom(n->kind)) {
        Log::Error("Tween: only plain value, move, rotate and scale tweens can be from-tweens");
        return;
    }
    // Reading and writing the value both touch the target, so it has to be alive.
    if (!TargetAlive(*n)) return;
    Vector4 current;
    ReadCurrent(*n, current);
    TweenExtra& x = *n->cold();
    const Vector4 end = MadeEnd(*n);
    const Vector4 from = relative ? current + end : end;
    x.start = from;
    // Fast goes the short way round: from 350 degrees to a current 10 is a turn of +20, not -340.
    if (IsRotation(n->kind) && x.rotateMode == RotateMode::Fast)
        x.change = Wide(ShortestTurn(Xyz(from), Xyz(current)));
    else
        x.change = current - from;
    n->flags |= kValuesFixed;
    // Float tracks keep their working start and change in the node itself, so the results are
    // copied there.
    if (n->kind == TrackKind::Float) {
        n->asFloat.start = x.start.x;
        n->asFloat.change = x.change.x;
    }
    // Written now rather than at the start, so the property already shows this value during a
    // delay.
    WriteValue(*n, from);
}

void TweenManager::SetLoops(uint64_t handle, int loops, LoopType type) {
    TweenNode* n = Find(handle);
    if (!n || (n->flags & kNested)) return;
    TweenExtra& x = *n->cold();
    // Any negative count becomes -1 for endless, and 0 becomes 1.
    x.loops = loops < 0 ? -1 : std::max(loops, 1);
    x.loopType = type;
    if (type == LoopType::Yoyo) n->flags |= kYoyo;
    else n->flags &= ~kYoyo;
    // These two come last so that they see the new loop count and type.
    Retime(*n);
    Classify(*n);
}

void TweenManager::SetDelay(uint64_t handle, float delay) {
    TweenNode* n = Find(handle);
    if (!n || (n->flags & kNested)) return;
    TweenExtra& x = *n->cold();
    x.delay = SafeTime(delay);
    if (n->flags & kStartFired) {
        x.delayElapsed = x.delay;  // already past its delay: the new one counts from the next restart
    } else if (x.delayElapsed >= x.delay) {
        // After 0.3 seconds of waiting, a new delay of 0.2 counts as served, while one of 1.0
        // clears the flag and leaves 0.7 to wait.
        n->flags |= kDelayDone;
    } else {
        n->flags &= ~kDelayDone;
    }
}

void TweenManager::SetTarget(uint64_t handle, const Object* target) {
    TweenNode* n = Find(handle);
    // Transform tracks keep their GameObject as target, since its life guards the Transform
    // pointer they hold.
    if (!n || (n->flags & kNested) || IsTransformKind(n->kind)) return;
    // Slot 0 stands for no target.
    n->targetSlot = target ? target->Slot() : 0;
    n->cold()->targetGeneration = target ? target->Generation() : 0;
    Classify(*n);
}

void TweenManager::Pause(uint64_t handle) {
    TweenNode* n = Find(handle);
    if (n && !(n->flags & kNested)) n->flags &= ~kPlaying;
}

void TweenManager::Play(uint64_t handle) {
    TweenNode* n = Find(handle);
    // kComplete is left alone, so a finished tween stays finished.
    if (n && !(n->flags & kNested)) n->flags |= kPlaying;
}

// Puts the property back to its start values; a tween that never started has changed nothing. It
// can kill the node when the target is gone, so callers must check the state afterwards.
void TweenManager::Rewind(uint32_t i) {
    TweenNode& n = _nodes[i];
    if (!(n.flags & kStarted)) return;
    if (n.kind == TrackKind::Sequence) {
        RewindSequence(i, n.position, 0.0f, i);
    } else if (!TargetAlive(n)) {
        KillNode(i);
    } else {
        EvaluateTrack(n, 0.0f, false);
    }
}

// Children of a restarted sequence play afresh: on-start runs again when each is reached.
void TweenManager::ResetNested(uint32_t i) {
    TweenNode& n = _nodes[i];
    if (n.kind != TrackKind::Sequence) return;
    for (const SequenceChild& c : n.cold()->sequence->children) {
        if (c.node == kNoNode) continue;
        TweenNode& child = _nodes[c.node];
        // kStarted is left set, so the start values read on the first play are used again.
        child.flags &= ~(kStartFired | kEntered | kComplete);
        child.position = 0.0f;
        ResetNested(c.node);
    }
}

void TweenManager::Restart(uint64_t handle, bool includeDelay) {
    TweenNode* n = Find(handle);
    if (!n || (n->flags & kNested)) return;
    DepthGuard guard(_depth);
    const uint32_t i = IndexOf(handle);
    TweenExtra& x = *n->cold();
    // The new version tells a CompleteNode call further up the stack that the tween was restarted
    // under it.
    ++x.version;
    // Must run before position is reset, because a sequence is rewound from where it stands.
    Rewind(i);
    if (n->state() != NodeState::Alive) return;
    n->position = 0.0f;
    x.loopBase = 0;
    x.delayElapsed = includeDelay ? 0.0f : x.delay;
    // kStarted stays, so the recorded start values are replayed rather than read again.
    n->flags = static_cast<uint16_t>((n->flags | kPlaying) & ~(kComplete | kEntered | kDelayDone));
    if (x.delayElapsed >= x.delay) n->flags |= kDelayDone;
    ResetNested(i);
}

void TweenManager::Complete(uint64_t handle, bool withCallback) {
    TweenNode* n = Find(handle);
    if (!n || (n->flags & kNested)) return;
    DepthGuard guard(_depth);
    CompleteNode(IndexOf(handle), withCallback);
}

void TweenManager::CompleteNode(uint32_t i, bool withCallback) {
    TweenNode& n = _nodes[i];
    TweenExtra& x = *n.cold();
    if (x.loops < 0 || (n.flags & kComplete)) return;  // endless tweens have no end to jump to
    const uint32_t version = ++x.version;
    // The start values must exist before the end can be evaluated, even for a tween still in its
    // delay.
    if (!(n.flags & kStarted)) Startup(n, i);
    x.delayElapsed = x.delay;
    n.flags |= kDelayDone;
    const float from = n.position;
    const float full = FullDuration(n, x);
    n.position = full;
    if (n.kind == TrackKind::Sequence) {
        if (!MoveSequence(i, from, full, Mode::Goto, i)) return;
    } else if (!TargetAlive(n)) {
        KillNode(i);
        return;
    } else {
        EvaluateTrack(n, full, true);
    }
    // Setters and callbacks run above may have killed or restarted this tween; finishing it then
    // would spoil the new state.
    if (x.version != version || n.state() != NodeState::Alive) return;
    Finish(i, withCallback, version);
}

void TweenManager::Kill(uint64_t handle) {
    TweenNode* n = Find(handle);
    if (n && !(n->flags & kNested)) KillNode(IndexOf(handle));
}

// ---------------------------------------------------------------------------------------------
// Target queries

int TweenManager::KillAll(const Object& target) {
    int killed = 0;
    for (uint32_t p = 0; p < _nodes.size(); ++p) {
        const TweenNode& n = _nodes.At(p);
        if (n.state() != NodeState::Alive || (n.flags & kNested)) continue;
        // The generation is compared too, as a slot can be reused by a later object.
        if (n.targetSlot != target.Slot() || TargetGeneration(n) != target.Generation()) continue;
        KillNode(_nodes.KeyAt(p));
        ++killed;
    }
    return killed;
}

int TweenManager::CompleteAll(const Object& target) {
    DepthGuard guard(_depth);
    int completed = 0;
    const uint32_t count = _nodes.size();  // places do not move before the end of a frame
    for (uint32_t p = 0; p < count; ++p) {
        const TweenNode& n = _nodes.At(p);
        // Finished and endless tweens are passed over, so they do not add to the returned count.
        if (n.state() != NodeState::Alive || (n.flags & kNested) || (n.flags & kComplete) || n.cold()->loops < 0) continue;
        if (n.targetSlot != target.Slot() || TargetGeneration(n) != target.Generation()) continue;
        CompleteNode(_nodes.KeyAt(p), false);
        ++completed;
    }
    return completed;
}

bool TweenManager::IsTweening(const Object& target) const {
    for (uint32_t p = 0; p < _nodes.size(); ++p) {
        const TweenNode& n = _nodes.At(p);
        if (n.state() == NodeState::Alive && !(n.flags & kNested) && n.targetSlot == target.Slot() &&
            TargetGeneration(n) == target.Generation())
            return true;
    }
    return false;
}

bool TweenManager::IsPlayingOn(const Object& target) const {
    for (uint32_t p = 0; p < _nodes.size(); ++p) {
        const TweenNode& n = _nodes.At(p);
        if (n.state() == NodeState::Alive && !(n.flags & kNested) && (n.flags & kPlaying) && !(n.flags & kComplete) &&
            n.targetSlot == target.Slot() && TargetGeneration(n) == target.Generation())
            return true;
    }
    return false;
}

// The order matters when tweens share a property: if one moved it from 0 to 5 and a later one from
// 5 to 9, undoing the later first gives 5, then 0. The other way round would leave it at 5.
int TweenManager::TakeBackMadeAfter(uint64_t mark, const std::function<bool(const Object&)>& accept) {
    DepthGuard guard(_depth);
    int killed = 0;
    // The list runs in the order the tweens were made: walked backwards, the newest goes first.
    for (uint32_t p = _nodes.size(); p-- > 0;) {
        const TweenNode& n = _nodes.At(p);
        // A tween without a target is skipped, as there is no object to offer to the filter.
        if (n.state() != NodeState::Alive || (n.flags & kNested) || _serials[_nodes.KeyAt(p)] <= mark || !n.targetSlot) continue;
        const Object* target = Object::Resolve(n.targetSlot, TargetGeneration(n));
        if (!target || !accept(*target)) continue;
        const uint32_t i = _nodes.KeyAt(p);
        Rewind(i);
        // Rewind may have killed it already; it is counted either way.
        if (_nodes[i].state() == NodeState::Alive) KillNode(i);
        ++killed;
    }
    return killed;
}

// The manager and its hook remain, so new tweens can be made straight afterwards.
void TweenManager::KillEverything() {
    // Nested tweens go with their sequence; holes and killed ones are passed over.
    for (uint32_t p = 0; p < _nodes.size(); ++p) {
        const TweenNode& n = _nodes.At(p);
        if (n.state() == NodeState::Alive && !(n.flags & kNested)) KillNode(_nodes.KeyAt(p));
    }
}

}  // namespace mt
