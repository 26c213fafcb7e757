/*
 * Runs timed animations of floats, vectors, colours and transforms, alone or nested in sequences.
 * Each tween is split into a small node, walked in creation order, and a "cold" extra holding the
 * rest; handles pair a slot index with a serial. Update walks the nodes once a frame: two fast
 * steps handle tweens in mid-run, and Advance handles delay, start, end and sequences, which drive
 * their children through MoveSequence, MoveLocal and GotoChild. Killing merely marks a node and
 * queues it; slots are freed when the outermost Update ends, so references held further up the
 * stack stay usable. Callbacks may control tweens while they run, so each control that changes the
 * playhead or ends a tween bumps a version number, which the running code compares before it goes
 * on.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/GameObject.h"  // before Engine.h, whose inline code needs it
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/tween/EaseCurves.h"

namespace mt {

using detail::kNoNode;
using detail::NodeState;
using detail::SequenceChild;
using detail::TrackKind;
using detail::FloatSink;
using detail::TweenExtra;
using detail::TweenNode;
using namespace detail;  // node flags

namespace {

// A plain pointer that owns nothing: TryGet sets it and the destructor clears it. The owning
// reference sits in the engine hook.
TweenManager* g_current = nullptr;
// Serials are never reused, not even by a later engine, so an old handle can never match.
uint64_t g_serial = 0;
// A handle keeps the slot index in its low 24 bits and the serial above them, so an index must
// stay below this limit or it would spill into the serial.
constexpr uint32_t kMaxNodes = 1u << 24;

// Counts how many manager calls are on the stack. Using a destructor means early returns are
// counted down too; copying is deleted because a copy would count down twice. Update frees and
// compacts when the count is back at zero, and CanBuild reads it to tell whether it runs inside a
// callback.
struct DepthGuard {
    explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
    ~DepthGuard() { --_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& _depth;
};

// Sixty frames of 1/60 s add up to a hair under one second in floats; that still counts as there.
float Tolerance(float seconds) { return 1e-5f * std::max(1.0f, seconds); }

// NaN, infinite and negative times all become 0, so durations, delays and frame steps that pass
// through here are finite and not negative.
float SafeTime(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

// These four tests compare enum values, so they depend on the order in which TrackKind declares
// its kinds. A new kind put in the middle silently joins whichever ranges enclose it.
bool IsTransformKind(TrackKind k) { return k >= TrackKind::Position; }
bool IsSegmented(TrackKind k) { return k >= TrackKind::PunchPosition && k <= TrackKind::ShakeScale; }
bool IsRotation(TrackKind k) { return k == TrackKind::Rotation || k == TrackKind::LocalRotation; }
bool CanBeFrom(TrackKind k) { return k >= TrackKind::Float && k <= TrackKind::LocalScale; }

// Endless tweens (loops below zero) give infinity, so comparisons against the end simply fail for
// them. Otherwise it is all loops together: duration 0.5 with 3 loops gives 1.5.
float FullDuration(const TweenNode& n) {
    return n.cold->loops < 0 ? std::numeric_limits<float>::infinity() : n.cold->duration * static_cast<float>(n.cold->loops);
}

// Keeps the fast-path copies of the timing in step with duration and loops.
void Retime(TweenNode& n) {
    // Zero stands in for the inverse of a zero duration. It is not used then, because the negative
    // steadyUntil below keeps such a tween off the fast path.
    n.invDuration = n.cold->duration > 0.0f ? 1.0f / n.cold->duration : 0.0f;
    if (n.cold->loops == 1) n.flags |= kOneLoop;
    else n.flags &= ~kOneLoop;
    // No playhead is below -1, so a tween without length fails the fast steps' range test and is
    // finished by Advance.
    if (n.cold->duration <= 0.0f) {
        n.steadyUntil = -1.0f;
        return;
    }
    const float full = FullDuration(n);
    // The fast steps run while the playhead is below this mark. For a finite tween it is the same
    // threshold at which Advance sees the end: 3 loops of 0.5 s give 1.5 - 0.000015. For an
    // endless one it is two loops, the point where Advance folds the playhead back.
    n.steadyUntil = n.cold->loops < 0 ? 2.0f * n.cold->duration : full - Tolerance(full);
}

// Keeps kPlainFloat true to what it says; called wherever kind, setter, target or loop type change.
void Classify(TweenNode& n) {
    // StepSteadyFloat neither checks a target's life nor adds whole loops to the progress, and it
    // calls the sink without testing it. A tween that needs one of these must not carry the flag.
    const bool plain = n.kind == TrackKind::Float && n.sink && n.targetSlot == 0 && n.loopType != LoopType::Incremental;
    if (plain) n.flags |= kPlainFloat;
    else n.flags &= ~kPlainFloat;
}

// One masked compare answers several questions: the mask names the flags that matter, the bits say
// which of them must be set. Flags in the mask but not in the bits, such as kNested, kSnapping and
// kLinked, must therefore be clear.
constexpr uint16_t kSteadyMask = kPlaying | kComplete | kNested | kStarted | kStartFired | kDelayDone | kSnapping | kLinked;
constexpr uint16_t kSteadyBits = kPlaying | kStarted | kStartFired | kDelayDone;
// A float tween with its values given and nothing to run at its start: its first frame only
// marks it started, so it need not leave the fast path for it.
constexpr uint16_t kFirstMask = kSteadyMask | kValuesFixed | kHasOnStart;
// kStarted and kStartFired are in the mask but not here, so this pattern matches a tween that has
// not started yet, whose values are fixed and whose delay is over.
constexpr uint16_t kFirstBits = kPlaying | kDelayDone | kValuesFixed;

struct LoopPoint {
    int loop;
    float t;  // normalised time inside the loop, yoyo direction applied
};

// Loops count from 0, so a yoyo plays the odd ones backwards: loop 1 at t = 0.25 becomes 0.75.
LoopPoint Oriented(const TweenNode& n, int loop, float t) {
    if (n.loopType == LoopType::Yoyo && (loop & 1)) t = 1.0f - t;
    return {loop, t};
}

// Where a playhead position falls: which loop, and how far into it.
LoopPoint Locate(const TweenNode& n, float pos, bool reached) {
    // Nothing can be divided by a zero duration, so `reached` decides: the end of the last loop,
    // or the start. A yoyo of 2 loops ends on loop 1, which turns t = 1 into 0, back at its start
    // value. The max() gives an endless tween loop 0.
    if (n.cold->duration <= 0.0f) return reached ? Oriented(n, std::max(n.cold->loops, 1) - 1, 1.0f) : LoopPoint{0, 0.0f};
    // The exact end belongs to the last loop, not to the start of one more. With duration 2 and 3
    // loops, position 6 would otherwise read as loop 3 at t = 0 and jump back to the start value.
    if (n.cold->loops > 0 && pos >= n.cold->duration * static_cast<float>(n.cold->loops)) return Oriented(n, n.cold->loops - 1, 1.0f);
    const float k = std::floor(pos / n.cold->duration);
    // The clamp takes up rounding in the subtraction, which could leave t a hair outside 0 to 1.
    const float t = std::clamp((pos - k * n.cold->duration) / n.cold->duration, 0.0f, 1.0f);
    return Oriented(n, static_cast<int>(k), t);
}

// Same end rule as Locate. The duration must be above zero; MoveSequence and RewindSequence check
// that before they call.
int LoopIndex(const TweenNode& s, float pos) {
    if (s.cold->loops > 0 && pos >= s.cold->duration * static_cast<float>(s.cold->loops)) return s.cold->loops - 1;
    return static_cast<int>(std::floor(pos / s.cold->duration));
}
bool Backwards(const TweenNode& s, int loop) { return s.loopType == LoopType::Yoyo && (loop & 1); }
// Local times at which a loop begins and ends. A backwards loop begins at the full duration and
// ends at 0, so the end of one yoyo loop equals the start of the next.
float LoopStart(const TweenNode& s, int loop) { return Backwards(s, loop) ? s.cold->duration : 0.0f; }
float LoopEnd(const TweenNode& s, int loop) { return Backwards(s, loop) ? 0.0f : s.cold->duration; }
// Sequence time inside one loop, after the sequence's own ease.
float LocalTime(const TweenNode& s, float pos, int loop) {
    // The direction is flipped before the ease, so a backwards loop retraces the forward one. With
    // duration 4, position 5 in loop 1 gives u = 0.25, flipped to 0.75, which is local time 3 on a
    // linear ease.
    float u = std::clamp((pos - static_cast<float>(loop) * s.cold->duration) / s.cold->duration, 0.0f, 1.0f);
    if (Backwards(s, loop)) u = 1.0f - u;
    return s.cold->duration * detail::EaseCurve(s.ease, u);
}

Vector3 Xyz(const Vector4& v) { return {v.x, v.y, v.z}; }
Vector4 Wide(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
Vector3 Round(const Vector3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// Keeps the components a per-axis tween does not own.
Vector3 Masked(const Vector3& value, const Vector3& current, uint8_t axes) {
    // Bit 1 is x, bit 2 is y and bit 4 is z, so 7 owns all three and `current` is ignored. With
    // axes 5, x and z come from the tween and y keeps its current value.
    if (axes == 7) return value;
    return {(axes & 1) ? value.x : current.x, (axes & 2) ? value.y : current.y, (axes & 4) ? value.z : current.z};
}

Vector3 ShortestTurn(const Vector3& from, const Vector3& to) {
    return {DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z)};
}

// Punches and shakes run through waypoints: vibrato per second, at least two.
int SegmentCount(const TweenNode& n) {
    // Count 10 over 0.35 s wants 3.5 and gets 3 segments. The cap is applied while the number is
    // still a float, so a huge product cannot overflow the conversion to int.
    const float wanted = static_cast<float>(n.cold->count) * n.cold->duration;
    return std::max(2, static_cast<int>(std::min(wanted, 10000.0f)));
}

// Waypoint j of a punch: swings alternate sides and shrink in a straight line to zero, so the last
// one is back at the base. With 5 segments and param 0.5 the factors of the strength are 1,
// -0.375, 0.5, -0.125 and 0.
Vector3 PunchPoint(const TweenNode& n, int j, int segments) {
    if (j >= segments - 1) return Vector3(0.0f);
    const float decay = static_cast<float>(segments - 1 - j) / static_cast<float>(segments - 1);
    const float side = (j % 2 == 0) ? 1.0f : -std::clamp(n.cold->param, 0.0f, 1.0f);
    return Xyz(n.cold->change) * (decay * side);
}

// Mixes its inputs with no state of its own. The same seed and numbers give the same result, so
// shake waypoints can be worked out again each frame instead of being stored.
uint32_t Hash(uint32_t seed, uint32_t a, uint32_t b) {
    uint64_t x = (static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(a) * 0x9E3779B97F4A7C15ull) ^ b;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<uint32_t>(x >> 8);
}
// Keeps 24 bits, which a float holds exactly, and divides by the largest such number, so both 0
// and 1 can come out.
float Hash01(uint32_t seed, uint32_t a, uint32_t b) { return static_cast<float>(Hash(seed, a, b) & 0xFFFFFFu) / 16777215.0f; }

// A random unit vector in the axes the shake moves along.
Vector3 RandomDirection(uint32_t seed, uint32_t j, const Vector3& strength) {
    // Draws again when the vector is too short to normalise well, at most eight times. Each
    // attempt and axis uses its own hash input, 0 to 23, and axes without strength stay at 0.
    for (uint32_t attempt = 0; attempt < 8; ++attempt) {
        Vector3 d(0.0f);
        for (int axis = 0; axis < 3; ++axis)
            if (strength[axis] != 0.0f) d[axis] = Hash01(seed, j, attempt * 3 + static_cast<uint32_t>(axis)) * 2.0f - 1.0f;
        const float len = glm::length(d);
        if (len > 0.05f) return d / len;
    }
    // If all draws were too short, the first axis with strength is taken; with no strength at all
    // the direction is zero.
    for (int axis = 0; axis < 3; ++axis)
        if (strength[axis] != 0.0f) return Vector3(axis == 0, axis == 1, axis == 2);
    return Vector3(0.0f);
}

// Each shake waypoint swings to the far side of the last one, turned by up to `randomness`.
Vector3 NextDirection(const Vector3& prev, uint32_t seed, uint32_t j, const Vector3& strength, float randomness) {
    const Vector3 opposite = -prev;
    const int dims = (strength.x != 0.0f) + (strength.y != 0.0f) + (strength.z != 0.0f);
    // With a single axis there is nothing to turn towards, so the shake just flips sides.
    if (dims < 2 || randomness <= 0.0f) return opposite;
    // Waypoint numbers stay below 10000 because SegmentCount caps them, so this offset keeps these
    // draws apart from those made with a plain number.
    const Vector3 r = RandomDirection(seed, j + 0x10000u, strength);
    // Removes the part of r that lies along `opposite`, leaving a vector at right angles to it. If
    // r was nearly parallel, too little is left to divide by, and the plain opposite is returned.
    Vector3 side = r - glm::dot(r, opposite) * opposite;
    const float len = glm::length(side);
    if (len < 1e-4f) return opposite;
    side /= len;
    // An angle between minus and plus `randomness`, capped at 180 degrees: a hash of 0.75 with
    // randomness 90 gives 0.5 * 90 = 45. As `opposite` and `side` are unit vectors at right
    // angles, the blend below keeps unit length.
    const float angle = (Hash01(seed, j, 99) * 2.0f - 1.0f) * std::min(randomness, 180.0f) * kDeg2Rad;
    return std::cos(angle) * opposite + std::sin(angle) * side;
}

// Strength applies per axis to the unit direction. With kFadeOut the size falls in a straight line
// over the waypoints; without it, it stays full. The last waypoint is zero both ways, so the shake
// ends on its base.
Vector3 ShakePoint(const TweenNode& n, const Vector3& dir, int j, int segments) {
    if (j >= segments - 1) return Vector3(0.0f);
    const float amp = (n.flags & kFadeOut) ? static_cast<float>(segments - 1 - j) / static_cast<float>(segments - 1) : 1.0f;
    return Xyz(n.cold->change) * dir * amp;
}

// Offset from the base at raw progress t. Segment i runs from waypoint i - 1 to waypoint i, the
// first one from zero, and the ease shapes each segment by itself. With 5 segments, t = 0.5 gives
// x = 2.5: halfway, before easing, between waypoints 1 and 2.
Vector3 SegmentedOffset(const TweenNode& n, float t) {
    const int segments = SegmentCount(n);
    const float x = t * static_cast<float>(segments);
    // At t = 1, x equals the segment count; the clamp keeps the last segment, and `local` becomes
    // 1, which lands on the final zero waypoint.
    const int i = std::clamp(static_cast<int>(x), 0, segments - 1);
    const float local = detail::EaseCurve(n.ease, std::clamp(x - static_cast<float>(i), 0.0f, 1.0f));
    Vector3 a(0.0f);
    Vector3 b(0.0f);
    // Relies on the punch kinds coming before the shake kinds in TrackKind; callers pass segmented
    // kinds.
    const bool punch = n.kind <= TrackKind::PunchScale;
    if (punch) {
        if (i > 0) a = PunchPoint(n, i - 1, segments);
        b = PunchPoint(n, i, segments);
    } else {
        const Vector3 strength = Xyz(n.cold->change);
        Vector3 dir = RandomDirection(n.cold->seed, 0, strength);
        // Each direction is derived from the one before, so the chain is walked from waypoint 0 on
        // every call. The work grows with i, and the fixed seed makes each walk give the same
        // path.
        for (int j = 0; j <= i; ++j) {
            if (j > 0) dir = NextDirection(dir, n.cold->seed, static_cast<uint32_t>(j), strength, n.cold->param);
            if (j == i - 1) a = ShakePoint(n, dir, j, segments);
            if (j == i) b = ShakePoint(n, dir, j, segments);
        }
    }
    return a + (b - a) * local;
}

// Height of a hop above the straight line, peaking at 1 halfway through each jump.
float Hop(float e, int jumps) {
    // Two jumps at e = 0.25 give x = 0.5 and a height of 4 * 0.5 * 0.5 = 1; at e = 0.5 the
    // fraction is 0 and the hop touches the line between the jumps.
    const float x = e * static_cast<float>(std::max(jumps, 1));
    const float f = x - std::floor(x);
    // An ease that overshoots past 1 would begin another hop; from the end on, the height is held
    // at zero.
    return e >= 1.0f ? 0.0f : 4.0f * f * (1.0f - f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life

TweenManager::TweenManager() { _pending.reserve(1024); }

// The global pointer is cleared only when it names this manager, so destroying another instance
// leaves the current one in place.
TweenManager::~TweenManager() {
    if (g_current == this) g_current = nullptr;
}

TweenManager* TweenManager::Current() { return g_current; }

// Creates the manager on first use and ties it to the engine's Tweens stage. Returns null while
// there is no engine, so callers must be ready for that.
TweenManager* TweenManager::TryGet() {
    if (g_current) return g_current;
    Engine* engine = Engine::TryGet();
    if (!engine) return nullptr;
    // The engine's hook owns the manager, so both go together.
    std::shared_ptr<TweenManager> manager(new TweenManager());
    g_current = manager.get();
    // The lambda's copy of the shared pointer is what keeps the manager alive once the local one
    // goes out of scope.
    engine->AddHook(FrameStage::Tweens, [manager] { manager->Update(Engine::Get().deltaTime()); });
    return g_current;
}

// Makes room for this many tweens on top of the live ones, in the node list, the extras, the float
// accessors and the kill queue, so that starting and killing them need not grow those. Vector,
// colour and callback pools are not covered.
void TweenManager::Reserve(uint32_t tweens) {
    _extras.Reserve(_extras.liveCount() + tweens);
    // New slots are the lowest free ones, so they stay below live + tweens.
    _nodes.Reserve(_nodes.size() + tweens, _extras.liveCount() + tweens);
    _floatSetters.Reserve(_floatSetters.liveCount() + tweens);
    _floatGetters.Reserve(_floatGetters.liveCount() + tweens);
    if (_pending.capacity() < _pending.size() + tweens) _pending.reserve(_pending.size() + tweens);
}

// Paused and finished tweens count as long as they are alive; killed ones do not, and children are
// covered by their sequence.
size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (uint32_t p = 0; p < _nodes.size(); ++p) {
        const TweenNode& t = _nodes.At(p);
        n += t.state == NodeState::Alive && !(t.flags & kNested);
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// Creation and lookup

uint64_t TweenManager::Create(TrackKind kind, float duration, const Object* target) {
    // Returns 0 at the limit, which no real handle equals since serials start at 1. CreateFloat
    // passes that 0 on to its caller.
    if (_extras.liveCount() >= kMaxNodes - 1) {
        Log::Error("Tween: too many live tweens; this one is not created");
        return 0;
    }
    const uint32_t i = _extras.Acquire();
    TweenNode& n = _nodes.Append(i);  // last in the walk: tweens update in creation order
    // The node keeps a raw pointer to its extra, so elements of _extras must keep their address
    // while the pool grows.
    n.cold = &_extras[i];
    n.state = NodeState::Alive;
    n.kind = kind;
    n.cold->duration = SafeTime(duration);
    // Needs the duration set above, and sets kOneLoop, which the flag assignment below has to
    // carry over. A new tween counts its delay as done until SetDelay gives it one.
    Retime(n);
    n.cold->serial = ++g_serial;
    n.flags = kPlaying | kAutoKill | kDelayDone | (n.flags & kOneLoop);  // Retime's part kept
    // A sequence's timeline and a jump's arc are already shaped; they run on a linear clock.
    n.ease = (kind == TrackKind::Sequence || kind == TrackKind::Jump || kind == TrackKind::LocalJump) ? Ease::Linear
                                                                                                      : kDefaultEase;
    // Slot 0 means "no target" throughout, and TargetAlive then answers true.
    if (target) {
        n.targetSlot = target->Slot();
        n.cold->targetGeneration = target->Generation();
    }
    // A reused slot may already have emptied sequence data, handed back by Release, so new data is
    // made only when there is none.
    if (kind == TrackKind::Sequence && !n.cold->sequence) n.cold->sequence = std::make_unique<SequenceData>();
    return (n.cold->serial << 24) | i;
}

// Both ends are given, so nothing is read at the start and the tween can take the fast path from
// its first frame. From 2 to 5 is stored as start 2 and change 3.
uint64_t TweenManager::CreateFloat(float from, float to, float duration, const FloatSink& sink) {
    const uint64_t h = Create(TrackKind::Float, duration, nullptr);
    if (h == 0) return 0;
    TweenNode& n = _nodes[IndexOf(h)];
    n.sink = sink;
    Classify(n);
    // The values live twice: ApplyTrack reads the cold pair, StepSteadyFloat the copies in the
    // node. Code that changes one must change the other.
    n.cold->start.x = n.floatStart = from;
    n.cold->change.x = n.floatChange = to - from;
    n.flags |= kValuesFixed;
    return h;
}

// Gives null for handle 0, a freed slot, a killed tween, or a slot that now holds another tween
// with a different serial. The public controls start here, so a stale handle simply does nothing.
TweenNode* TweenManager::Find(uint64_t handle) {
    if (handle == 0) return nullptr;
    const uint32_t i = IndexOf(handle);
    if (!_nodes.Contains(i)) return nullptr;
    TweenNode& n = _nodes[i];
    return n.state == NodeState::Alive && n.cold->serial == (handle >> 24) ? &n : nullptr;
}

const TweenNode* TweenManager::Find(uint64_t handle) const { return const_cast<TweenManager*>(this)->Find(handle); }

void TweenManager::SetFloatAccess(TweenNode& n, std::function<float()> get, std::function<void(float)> set) {
    // One index serves the setter and getter pools. That works only while both are acquired and
    // released together, which is why ReleaseAccessor releases both.
    n.cold->accessor = _floatSetters.Acquire();
    _floatGetters.Acquire();  // the two pools move in step
    _floatSetters[n.cold->accessor] = std::move(set);
    _floatGetters[n.cold->accessor] = std::move(get);
    // The sink points at the pooled function itself, so that pool element must not move or be
    // released while the tween can still write.
    n.sink = FloatSink::Forward(&_floatSetters[n.cold->accessor]);
    Classify(n);
}

void TweenManager::SetFloatAccess(TweenNode& n, std::function<float()> get, const FloatSink& sink) {
    // Without a getter no slot is taken, and ReadCurrent uses 0 as the current value. With one, a
    // setter slot is taken too, though unused, to keep the two pools in step.
    if (get) {
        n.cold->accessor = _floatSetters.Acquire();
        _floatGetters.Acquire();
        _floatGetters[n.cold->accessor] = std::move(get);
    }
    n.sink = sink;
    Classify(n);
}
// The returned index belongs in the node's accessor, and the node's kind must match the pool:
// ReadCurrent, WriteValue and ReleaseAccessor pick the pool by kind alone.
uint32_t TweenManager::AddAccessor(std::function<Vector2()> get, std::function<void(Vector2)> set) {
    const uint32_t i = _vector2s.Acquire();
    _vector2s[i] = {std::move(get), std::move(set)};
    return i;
}
uint32_t TweenManager::AddAccessor(std::function<Vector3()> get, std::function<void(Vector3)> set) {
    const uint32_t i = _vector3s.Acquire();
    _vector3s[i] = {std::move(get), std::move(set)};
    return i;
}
uint32_t TweenManager::AddAccessor(std::function<Color()> get, std::function<void(Color)> set) {
    const uint32_t i = _colors.Acquire();
    _colors[i] = {std::move(get), std::move(set)};
    return i;
}

// ---------------------------------------------------------------------------------------------
// Reading and writing the animated property

bool TweenManager::TargetAlive(const TweenNode& n) const {
    // The generation noted when the target was set is checked along with the slot, so the slot
    // number alone does not decide.
    return n.targetSlot == 0 || Object::Resolve(n.targetSlot, n.cold->targetGeneration) != nullptr;
}

// Covers the linked object and, for a sequence, the targets and links gathered from its children.
// The tween's own target is not looked at here; callers test TargetAlive as well.
bool TweenManager::DependenciesAlive(const TweenNode& n) const {
    if (n.cold->linkSlot && !Object::Resolve(n.cold->linkSlot, n.cold->linkGeneration)) return false;
    // The kind is tested too, because a reused slot can keep emptied sequence data under a tween
    // of another kind.
    if (!n.cold->sequence || n.kind != TrackKind::Sequence) return true;
    const std::vector<uint32_t>& t = n.cold->sequence->targets;
    // The list is flat: slot, generation, slot, generation. Hence the step of two.
    for (size_t i = 0; i + 1 < t.size(); i += 2)
        if (!Object::Resolve(t[i], t[i + 1])) return false;
    return true;
}

void TweenManager::ReadCurrent(TweenNode& n, Vector4& out) {
    // The transform kinds use this pointer without a check, so TargetAlive must be tested first,
    // as Startup and MakeFrom do.
    Transform* t = n.cold->transform;
    switch (n.kind) {
        case TrackKind::Sequence: out = Vector4(0.0f); return;
        case TrackKind::Float: {
            const float v = n.cold->accessor != kNoNode && _floatGetters[n.cold->accessor] ? _floatGetters[n.cold->accessor]() : 0.0f;
            out = Vector4(v, 0.0f, 0.0f, 0.0f);
            return;
        }
        case TrackKind::Vector2: {
            const auto& a = _vector2s[n.cold->accessor];
            const Vector2 v = a.get ? a.get() : Vector2(0.0f);
            out = Vector4(v.x, v.y, 0.0f, 0.0f);
            return;
        }
        case TrackKind::Vector3: {
            const auto& a = _vector3s[n.cold->accessor];
            out = Wide(a.get ? a.get() : Vector3(0.0f));
            return;
        }
        case TrackKind::Color:
        case TrackKind::Alpha: {
            const auto& a = _colors[n.cold->accessor];
            const Color c = a.get ? a.get() : Color();
            out = n.kind == TrackKind::Alpha ? Vector4(c.a, 0.0f, 0.0f, 0.0f) : Vector4(c.r, c.g, c.b, c.a);
            return;
        }
        case TrackKind::Position:
        case TrackKind::Jump:
        case TrackKind::MoveBy: out = Wide(t->position()); return;
        case TrackKind::LocalPosition:
        case TrackKind::LocalJump:
        case TrackKind::LocalMoveBy:
        case TrackKind::PunchPosition:
        case TrackKind::ShakePosition: out = Wide(t->localPosition()); return;
        case TrackKind::Rotation:
        case TrackKind::RotateBy: out = Wide(t->eulerAngles()); return;
        case TrackKind::LocalRotation:
        case TrackKind::LocalRotateBy:
        case TrackKind::PunchRotation:
        case TrackKind::ShakeRotation: out = Wide(t->localEulerAngles()); return;
        case TrackKind::LocalScale:
        case TrackKind::ScaleBy:
        case TrackKind::PunchScale:
        case TrackKind::ShakeScale: out = Wide(t->localScale()); return;
    }
}

// Writes a plain value (the kinds a from-tween may use).
void TweenManager::WriteValue(TweenNode& n, const Vector4& v) {
    const bool snap = n.flags & kSnapping;
    switch (n.kind) {
        case TrackKind::Float:
            if (n.sink) n.sink(snap ? std::round(v.x) : v.x);
            return;
        case TrackKind::Vector2: {
            const auto& a = _vector2s[n.cold->accessor];
            const Vector2 p(v.x, v.y);
            if (a.set) a.set(snap ? glm::round(p) : p);
            return;
        }
        case TrackKind::Vector3: {
            const auto& a = _vector3s[n.cold->accessor];
            // The getter is called only when some axis is not owned; with all axes the current
            // value is not needed.
            const Vector3 p = Masked(Xyz(v), a.get && n.axes != 7 ? a.get() : Vector3(0.0f), n.axes);
            if (a.set) a.set(snap ? Round(p) : p);
            return;
        }
        case TrackKind::Color: {
            const auto& a = _colors[n.cold->accessor];
            if (a.set) a.set(Color(v.x, v.y, v.z, v.w));
            return;
        }
        case TrackKind::Alpha: {
            const auto& a = _colors[n.cold->accessor];
            // Reads the colour first and changes alpha alone, so red, green and blue keep what
            // other code or tweens have set.
            Color c = a.get ? a.get() : Color();
            c.a = v.x;
            if (a.set) a.set(c);
            return;
        }
        case TrackKind::Position: {
            const Vector3 p = Masked(Xyz(v), n.axes != 7 ? n.cold->transform->position() : Vector3(0.0f), n.axes);
            n.cold->transform->SetPosition(snap ? Round(p) : p);
            return;
        }
        case TrackKind::LocalPosition: {
            const Vector3 p = Masked(Xyz(v), n.cold->transform->localPosition(), n.axes);
            n.cold->transform->SetLocalPosition(snap ? Round(p) : p);
            return;
        }
        case TrackKind::Rotation: n.cold->transform->SetEulerAngles(Xyz(v)); return;
        case TrackKind::LocalRotation: n.cold->transform->SetLocalEulerAngles(Xyz(v)); return;
        case TrackKind::LocalScale: n.cold->transform->SetLocalScale(Masked(Xyz(v), n.cold->transform->localScale(), n.axes)); return;
        // Jumps, punches, shakes, the blendable kinds and sequences do not come through here;
        // ApplyTrack writes those itself.
        default: return;
    }
}

// Runs once per tween, when it is first played or reached, not when it is created, so it picks up
// the property's value at that moment. kStarted stays set through a restart, so a replay uses the
// same start values.
void TweenManager::Startup(TweenNode& n) {
    n.flags |= kStarted;
    // Derived from the serial, so a replayed shake follows the same path while other tweens get
    // seeds of their own. Set before the early return below, for sequences and fixed values too.
    n.cold->seed = Hash(static_cast<uint32_t>(n.cold->serial), static_cast<uint32_t>(n.cold->serial >> 32), 7);
    if ((n.flags & kValuesFixed) || n.kind == TrackKind::Sequence || !TargetAlive(n)) return;
    Vector4 current;
    ReadCurrent(n, current);
    const bool relative = n.flags & kRelative;
    switch (n.kind) {
        case TrackKind::Rotation:
        case TrackKind::LocalRotation:
            n.cold->start = current;
            // Until now `change` held the wanted end angles. Fast takes the shortest turn on each
            // axis; the other modes keep the plain difference, so 0 to 720 really turns twice. A
            // relative tween already holds its offset.
            if (!relative)
                n.cold->change = Wide(n.rotateMode == RotateMode::Fast ? ShortestTurn(Xyz(current), Xyz(n.cold->change))
                                                                : Xyz(n.cold->change) - Xyz(current));
            return;
        case TrackKind::PunchPosition:
        case TrackKind::PunchRotation:
        case TrackKind::PunchScale:
        case TrackKind::ShakePosition:
        case TrackKind::ShakeRotation:
        case TrackKind::ShakeScale:
        case TrackKind::MoveBy:
        case TrackKind::LocalMoveBy:
        case TrackKind::RotateBy:
        case TrackKind::LocalRotateBy:
        case TrackKind::ScaleBy:
            // `change` is the strength or the offset; only the base is read.
            n.cold->start = current;
            // `applied` records how much a blendable tween has added so far; it must begin at
            // zero, as ApplyTrack adds the difference to it.
            n.cold->applied = Vector4(0.0f);
            return;
        default:
            n.cold->start = current;
            // `change` turns from an end value into an offset: end 10 with current 4 gives 6. A
            // relative tween with 10 keeps it and ends at 14.
            if (!relative) n.cold->change -= current;
            n.floatStart = n.cold->start.x;
            n.floatChange = n.cold->change.x;
            return;
    }
}

// Callers have checked that the target lives.
void TweenManager::EvaluateTrack(TweenNode& n, float position, bool reached) {
    const LoopPoint p = Locate(n, position, reached);
    // loopBase holds the loops Advance folded away. Adding it lets an endless incremental tween go
    // on climbing instead of falling back after each fold.
    ApplyTrack(n, p.t, n.loopType == LoopType::Incremental ? p.loop + n.cold->loopBase : p.loop);
}

void TweenManager::ApplyTrack(TweenNode& n, float t, int loop) {
    // Punches and shakes get raw progress because SegmentedOffset eases each segment itself;
    // easing here as well would shape them twice.
    const float e = IsSegmented(n.kind) ? t : detail::EaseCurve(n.ease, t);
    // An incremental tween adds the full change for each loop done: start 0, change 10, loop 2 and
    // e = 0.5 give f = 2.5 and a value of 25.
    const float f = e + (n.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f);
    const bool snap = n.flags & kSnapping;
    Transform* tr = n.cold->transform;
    switch (n.kind) {
        case TrackKind::Sequence: return;
        case TrackKind::Float: {
            // The hot path: no detour through WriteValue.
            const float v = n.cold->start.x + n.cold->change.x * f;
            if (n.sink) n.sink(snap ? std::round(v) : v);
            return;
        }
        case TrackKind::Vector2:
        case TrackKind::Vector3:
        case TrackKind::Color:
        case TrackKind::Alpha:
        case TrackKind::LocalPosition:
        case TrackKind::Rotation:
        case TrackKind::LocalRotation:
        case TrackKind::LocalScale: WriteValue(n, n.cold->start + n.cold->change * f); return;
        case TrackKind::Position: {
            const Vector3 p = Xyz(n.cold->start) + Xyz(n.cold->change) * f;
            // The plain case writes directly; a partial axis mask or snapping needs the extra work
            // in WriteValue.
            if (n.axes == 7 && !snap) {
                tr->SetPosition(p);
                return;
            }
            WriteValue(n, Wide(p));
            return;
        }
        case TrackKind::PunchPosition:
        case TrackKind::ShakePosition: {
            const Vector3 p = Xyz(n.cold->start) + SegmentedOffset(n, t);
            tr->SetLocalPosition(snap ? Round(p) : p);
            return;
        }
        case TrackKind::PunchRotation:
        case TrackKind::ShakeRotation: tr->SetLocalEulerAngles(Xyz(n.cold->start) + SegmentedOffset(n, t)); return;
        case TrackKind::PunchScale:
        case TrackKind::ShakeScale: tr->SetLocalScale(Xyz(n.cold->start) + SegmentedOffset(n, t)); return;
        case TrackKind::Jump:
        case TrackKind::LocalJump: {
            Vector3 p = Xyz(n.cold->start) + Xyz(n.cold->change) * f;
            // The arc uses e rather than f, since the height depends on progress within the loop
            // and not on how many loops came before.
            p.y += n.cold->param * Hop(e, n.cold->count);
            if (snap) p = Round(p);
            if (n.kind == TrackKind::Jump) tr->SetPosition(p);
            else tr->SetLocalPosition(p);
            return;
        }
        case TrackKind::MoveBy:
        case TrackKind::LocalMoveBy:
        case TrackKind::ScaleBy: {
            // Blendable: adds only what changed since the last update, so concurrent ones add up.
            const Vector3 v = Xyz(n.cold->change) * f;
            // With change 10, going from f = 0.3 to 0.5 adds 5 - 3 = 2. Moving back to f = 0 gives
            // minus what was applied, so a rewind takes out this tween's share and leaves the
            // others' alone.
            const Vector3 delta = v - Xyz(n.cold->applied);
            n.cold->applied = Wide(v);
            if (n.kind == TrackKind::MoveBy) tr->SetPosition(tr->position() + delta);
            else if (n.kind == TrackKind::LocalMoveBy) tr->SetLocalPosition(tr->localPosition() + delta);
            else tr->SetLocalScale(tr->localScale() + delta);
            return;
        }
        case TrackKind::RotateBy:
        case TrackKind::LocalRotateBy: {
            // The turn made since the last update, about fixed axes: the Y part about the up axis
            // of the parent (the world's, for the world kind), the X and Z parts about the
            // transform's own axes, as adding to one Euler angle does. Never through the Euler
            // angles themselves: they read differently past 90 degrees about X, which turned a
            // later play backwards. Turns about one axis add exactly, whatever the frame rate.
            const Vector3 v = Xyz(n.cold->change) * f;
            const Vector3 d = (v - Xyz(n.cold->applied)) * kDeg2Rad;
            n.cold->applied = Wide(v);
            // Multiplying on the left turns about the parent's axes and on the right about the
            // transform's own, so the order of the products below matters.
            const Quaternion outer = glm::angleAxis(d.y, Vector3(0, 1, 0));
            const Vector3 own(d.x, 0.0f, d.z);
            const float angle = glm::length(own);
            // The length of `own` is the angle and its direction the axis. Without such a turn
            // there is no axis to divide out, so the identity is used.
            const Quaternion inner = angle > 0.0f ? glm::angleAxis(angle, own / angle) : Quaternion(1, 0, 0, 0);
            // Normalised on each update, because the result is fed back in next time and rounding
            // would otherwise pile up.
            if (n.kind == TrackKind::RotateBy) tr->SetRotation(glm::normalize(outer * tr->rotation() * inner));
            else tr->SetLocalRotation(glm::normalize(outer * tr->localRotation() * inner));
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

// Tweens ahead of the one updating whose node a frame fetches (measured: 32 beats 16 and 64).
constexpr uint32_t kFetchAhead = 32;

// A bad delta time counts as 0. The walk has its own scope so that the depth is counted down
// before the test at the end; an Update called from inside a callback sees a depth above zero
// there and frees nothing.
void TweenManager::Update(float deltaTime) {
    const float dt = SafeTime(deltaTime);
    {
        DepthGuard guard(_depth);
        // Places do not move before the end of the frame; tweens made by callbacks come after
        // `count` and start next frame.
        const uint32_t count = _nodes.size();
        // Runs from 0 to 63 and round again, so an idle tween is checked about once in 64 frames:
        // place 70 gives 70 & 63 = 6 and is looked at when the sweep is 6.
        const uint32_t sweep = _sweep++ & 63u;
        for (uint32_t p = 0; p < count; ++p) {
            // Fetch ahead: with thousands running, memory latency is the cost, and a frame that
            // follows other work finds little of the list in the caches.
            if (p + kFetchAhead < count) __builtin_prefetch(&_nodes.At(p + kFetchAhead), 1);
            TweenNode& n = _nodes.At(p);
            // Only live, playing, stand-alone tweens pass these tests.
            if (StepSteadyFloat(n, dt) || StepSteadyMove(n, dt)) continue;
            if (n.state != NodeState::Alive || (n.flags & kNested)) continue;  // holes are Free
            const uint32_t i = _nodes.KeyAt(p);
            if ((n.flags & (kPlaying | kComplete)) != kPlaying) {
                // Paused or finished ones are checked now and then, so a dead target frees them.
                if ((p & 63u) == sweep && !(TargetAlive(n) && DependenciesAlive(n))) KillNode(i);
                continue;
            }
            // A plain tween's own target is checked later, in Advance; links and the targets
            // inside a sequence need this test each frame.
            if ((n.cold->linkSlot || n.kind == TrackKind::Sequence) && !DependenciesAlive(n)) {
                KillNode(i);
                continue;
            }
            Advance(i, dt);
        }
    }
    if (_depth == 0) {
        // Releasing makes the holes that Compact then closes, so the order matters. Both wait for
        // depth zero because code further up may hold node references or places in the list.
        FlushReleases();
        _nodes.Compact();
    }
}

namespace {

// Eased progress of a tween in the middle of its run, at playhead `to` (never negative).
float SteadyProgress(const TweenNode& n, float to) {
    // May exceed 1 when there are several loops. Duration 0.5 at playhead 0.8 gives 1.6: loop 1, u
    // = 0.6, which a yoyo turns into 0.4.
    float u = to * n.invDuration;
    if (!(n.flags & kOneLoop)) {
        const int k = static_cast<int>(u);  // truncation is floor here
        u -= static_cast<float>(k);
        if (n.loopType == LoopType::Yoyo && (k & 1)) u = 1.0f - u;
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
    // Two flag patterns pass: a tween in mid-run, or one whose first frame has nothing to read or
    // call. Anything else goes to the full path.
    if (__builtin_expect((n.flags & (kSteadyMask | kPlainFloat)) != (kSteadyBits | kPlainFloat), 0)) {
        if ((n.flags & (kFirstMask | kPlainFloat)) != (kFirstBits | kPlainFloat)) return false;
        n.flags |= kStarted | kStartFired;  // what the full path's start does for such a tween
    }
    const float to = n.position + dt;
    // The position is still untouched here, so Advance takes the same step from the same place.
    // Written as a negated test so that a NaN playhead is turned away too.
    if (!(to < n.steadyUntil)) return false;
    // Stored before the sink runs. A setter that restarts or completes this tween then has the
    // last word, as nothing is written to the node afterwards.
    n.position = to;
    n.sink(n.floatStart + n.floatChange * SteadyProgress(n, to));
    return true;
}

inline bool TweenManager::StepSteadyMove(TweenNode& n, float dt) {
    const bool world = n.kind == TrackKind::Position;
    // Takes whole-vector moves without snapping, link or incremental loops, so neither axis mask,
    // rounding nor loop count has to be handled below.
    if ((n.flags & kSteadyMask) != kSteadyBits || (!world && n.kind != TrackKind::LocalPosition) || n.axes != 7 ||
        n.loopType == LoopType::Incremental)
        return false;
    const float to = n.position + dt;
    if (!(to < n.steadyUntil)) return false;
    TweenExtra& x = *n.cold;
    if (!Object::Resolve(n.targetSlot, x.targetGeneration)) return false;  // the full path kills it
    n.position = to;
    const Vector3 p = Xyz(x.start) + Xyz(x.change) * SteadyProgress(n, to);
    if (world) x.transform->SetPosition(p);
    else x.transform->SetLocalPosition(p);
    return true;
}

// The full step, in order: use up the delay, check the target, read start values and call onStart,
// move the playhead, write the value, then finish or fold. After code that may run callbacks, the
// version shows whether the tween was changed meanwhile.
void TweenManager::Advance(uint32_t i, float dt) {
    TweenNode& n = _nodes[i];
    float step = dt;
    if (!(n.flags & kDelayDone)) {
        n.cold->delayElapsed += step;
        if (n.cold->delayElapsed < n.cold->delay - Tolerance(n.cold->delay)) return;
        // Time left over from the delay goes to the animation: delay 0.5 with 0.55 elapsed moves
        // the playhead 0.05. The max() covers a delay accepted a hair early through the tolerance.
        step = std::max(0.0f, n.cold->delayElapsed - n.cold->delay);
        n.cold->delayElapsed = n.cold->delay;
        n.flags |= kDelayDone;
    }
    if (!TargetAlive(n)) {
        KillNode(i);
        return;
    }
    if (!(n.flags & kStartFired)) {
        // Taken before Startup, so a getter that kills, completes or restarts this tween is
        // noticed as well as onStart doing so.
        const uint32_t version = n.cold->version;
        if (!(n.flags & kStarted)) Startup(n);
        n.flags |= kStartFired;
        if (!FireOwn(i, &TweenExtra::onStart, i) || n.cold->version != version) return;
    }
    const float full = FullDuration(n);
    const float from = n.position;
    float to = from + step;
    const bool ends = n.cold->loops >= 0 && to >= full - Tolerance(full);
    // Snaps to the exact end, so the final value does not fall short by a rounding error or
    // overshoot on a long frame.
    if (ends) to = full;
    n.position = to;
    if (n.kind == TrackKind::Sequence) {
        const uint32_t version = n.cold->version;
        // Children's setters and callbacks run inside this call and may control the sequence; if
        // one did, this frame's result no longer applies.
        if (!MoveSequence(i, from, to, Mode::Update, i) || n.cold->version != version || n.state != NodeState::Alive) return;
        n.flags |= kEntered;
        if (ends) Finish(i, true, version);
    } else if (ends) {
        // A setter may control its own tween; only the end needs to know.
        const uint32_t version = n.cold->version;
        EvaluateTrack(n, to, true);
        if (n.cold->version == version && n.state == NodeState::Alive) Finish(i, true, version);
        return;
    } else {
        EvaluateTrack(n, to, true);
    }
    // Folding in pairs keeps odd and even loops apart for yoyos. Duration 0.5 at position 1.25
    // folds one pair: the position becomes 0.25 and loopBase grows by 2.
    if (n.cold->loops < 0 && n.cold->duration > 0.0f && n.position >= 2.0f * n.cold->duration) {
        // Endless: fold whole pairs of loops away so the playhead keeps its precision.
        const float pairs = std::floor(n.position / (2.0f * n.cold->duration));
        n.position -= pairs * 2.0f * n.cold->duration;
        n.cold->loopBase += 2 * static_cast<int>(pairs);
    }
}

// Marks the tween complete before onComplete runs, so the callback may restart it. It is killed
// afterwards only if it is still alive, complete, auto-killing and at the version the caller saw.
void TweenManager::Finish(uint32_t i, bool withCallback, uint32_t version) {
    TweenNode& n = _nodes[i];
    n.flags |= kComplete | kStartFired | kEntered;
    if (withCallback && !FireOwn(i, &TweenExtra::onComplete, i)) return;
    if (n.state == NodeState::Alive && n.cold->version == version && (n.flags & kAutoKill) && (n.flags & kComplete))
        KillNode(i);
}

// Runs one of node i's own callbacks and tells whether its caller may go on. The answer depends on
// `root`, the outermost tween being played, because controls act on that one and not on its
// children. False means it was killed, restarted or completed meanwhile.
bool TweenManager::FireOwn(uint32_t i, std::function<void()> TweenExtra::*member, uint32_t root) {
    TweenExtra& n = *_nodes[i].cold;
    if (!(n.*member)) return true;
    TweenExtra& r = *_nodes[root].cold;
    const uint32_t version = r.version;
    const uint64_t serial = n.serial;
    // Moved out while it runs, so the callback may replace or clear it safely.
    std::function<void()> fn = std::move(n.*member);
    n.*member = nullptr;
    fn();
    // Put back for the next play, unless the slot was freed or reused, or the callback installed a
    // successor for itself.
    if (n.serial == serial && _nodes[i].state != NodeState::Free && !(n.*member)) n.*member = std::move(fn);
    return r.version == version && _nodes[root].state == NodeState::Alive;
}

// For callbacks placed in a sequence. They run in place, so their pool element must keep its
// address and stay filled during the call. Returns false, like FireOwn, when the root was changed.
bool TweenManager::Fire(std::function<void()>& fn, uint32_t root) {
    if (!fn) return true;
    TweenNode& r = _nodes[root];
    const uint32_t version = r.cold->version;
    fn();
    return r.cold->version == version && r.state == NodeState::Alive;
}

// ---------------------------------------------------------------------------------------------
// Sequences

bool TweenManager::MoveSequence(uint32_t i, float from, float to, Mode mode, uint32_t root) {
    // Moves the playhead between two positions counted across all loops, cutting the way into one
    // MoveLocal per loop. A false result means the root was stopped or changed, and callers must
    // leave at once.
    TweenNode& s = _nodes[i];
    const bool entered = s.flags & kEntered;
    if (to < from) return RewindSequence(i, from, to, root);
    // Without movement there is nothing to do, except on first entry, when the items at time 0 are
    // still due.
    if (to == from && entered) return true;
    if (s.cold->duration <= 0.0f) {
        // With no length all items sit at time 0, so they are played once and the loop arithmetic,
        // which divides by the duration, is left out.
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
        // Winds the children to where the next loop begins, in Goto mode so that no callbacks run.
        // A yoyo that moves on by one loop is there already.
        if (start != b && !MoveLocal(i, b, start, start < b, Mode::Goto, root, false)) return false;
        a = start;
        // A restarted loop passes its start again; a yoyo turns where the last loop ended, whose
        // callbacks have run already.
        includeStart = s.loopType != LoopType::Yoyo;
        k = next;
    }
}

// Going back in time only happens when rewinding: silently, straight to the target time.
bool TweenManager::RewindSequence(uint32_t i, float from, float to, uint32_t root) {
    // Both positions become local times first; a zero duration has just the time 0, and LoopIndex
    // must not divide by it.
    TweenNode& s = _nodes[i];
    const float a = s.cold->duration > 0.0f ? LocalTime(s, from, LoopIndex(s, from)) : 0.0f;
    const float b = s.cold->duration > 0.0f ? LocalTime(s, to, LoopIndex(s, to)) : 0.0f;
    if (!MoveLocal(i, a, b, true, Mode::Goto, root, false)) return false;
    // Back at the very start the sequence counts as not entered, so items at time 0 are due again
    // on the next play.
    if (to <= 0.0f) s.flags &= ~kEntered;
    return true;
}

// Moves the children from local time a to b within one loop. Forward goes through the list in
// start order, so later tweens write last; backward goes in reverse, so where two share a property
// the earlier one's value stands. Mode::Goto moves them without callbacks.
bool TweenManager::MoveLocal(uint32_t i, float a, float b, bool backward, Mode mode, uint32_t root,
                             bool includeStart) {
    SequenceData& data = *_nodes[i].cold->sequence;
    // Can be read once: CanBuild refuses to grow a started or nested sequence while a callback
    // runs.
    const size_t count = data.children.size();
    const bool update = mode == Mode::Update;
    if (!backward) {
        // Frame times add up with rounding; a start a hair ahead counts as reached.
        const float reach = b + Tolerance(b);
        for (size_t k = 0; k < count; ++k) {
            const SequenceChild c = data.children[k];
            if (c.at > reach) break;
            if (c.node == kNoNode) {
                // The previous frame already ran callbacks up to a + Tolerance(a). Starting just
                // past that point keeps one at 1.000005 from running in both the frame that ends
                // at 1.0 and the frame that begins there.
                const bool after = includeStart ? c.at >= a : c.at > a + Tolerance(a);
                if (update && after && !Fire(_callbacks[c.callback], root)) return false;
                continue;
            }
            if (c.until < a) continue;
            const TweenNode& child = _nodes[c.node];
            // A child that ended exactly at a and is complete needs no second write. A child
            // without length passes on, since its start and end are the same moment.
            if (c.until == a && c.until > c.at && (child.flags & kComplete)) continue;
            const float span = FullDuration(child);
            const float t = std::clamp(b - c.at, 0.0f, span);
            // Snaps to the child's end within the tolerance: a child from 1 to 2 with b at
            // 1.999995 has 0.000005 left, under the allowed 0.00002, and so completes in this
            // frame.
            if (!GotoChild(c.node, span - t <= Tolerance(c.until) ? span : t, true, mode, root)) return false;
        }
        return true;
    }
    for (size_t k = count; k-- > 0;) {
        const SequenceChild c = data.children[k];
        if (c.node == kNoNode) {
            // The turning point a is left out unless includeStart asks for it, because a yoyo's
            // last loop ran that callback already.
            if (update && c.at >= b && (c.at < a || (includeStart && c.at == a)) &&
                !Fire(_callbacks[c.callback], root))
                return false;
            continue;
        }
        if (c.at > a || c.until < b) continue;
        // A child that starts at or after b is passed as not reached, which puts it back to its
        // start state.
        if (!GotoChild(c.node, std::max(b - c.at, 0.0f), b > c.at, mode, root)) return false;
    }
    return true;
}

// Puts a child at its own time t. `reached` is false when the playhead lies before the child or
// has gone back to its start. Callbacks are judged against `root`, and a false result stops the
// whole sequence.
bool TweenManager::GotoChild(uint32_t ci, float t, bool reached, Mode mode, uint32_t root) {
    TweenNode& c = _nodes[ci];
    if (!(c.flags & kStarted)) {
        if (!reached) return true;  // never reached: nothing to rewind, no start value to read yet
        // Start values are read when the child is first reached, so a tween that follows another
        // on the same property begins where that one left it.
        Startup(c);
    }
    // Silent moves neither call nor mark onStart. Once called, it stays marked through the loops
    // until ResetNested clears it.
    if (mode == Mode::Update && reached && !(c.flags & kStartFired)) {
        c.flags |= kStartFired;
        if (!FireOwn(ci, &TweenExtra::onStart, root)) return false;
    }
    // A nested sequence needs its old position as well, to know which of its own items lie between
    // old and new.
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
    const bool atEnd = reached && t >= FullDuration(c);
    // onComplete runs on the step that arrives at the end, not on later ones that stay there.
    // Moving away clears the mark, so the next loop can complete the child again.
    if (atEnd && !(c.flags & kComplete)) {
        c.flags |= kComplete;
        if (mode == Mode::Update && !FireOwn(ci, &TweenExtra::onComplete, root)) return false;
    } else if (!atEnd) {
        c.flags &= ~kComplete;
    }
    return true;
}

// A parent stores a child's end time when it is inserted, so a nested sequence may not grow
// afterwards. One that has started may not grow inside a callback, because MoveLocal may be
// walking its list.
bool TweenManager::CanBuild(const TweenNode& s) const {
    if (s.kind != TrackKind::Sequence) {
        Log::Error("Sequence: not a sequence");
        return false;
    }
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

// Hands the child over to the sequence: from then on it is driven, controlled and released through
// it, and its own handle no longer pauses, restarts or kills it. When false is returned the child
// is unchanged.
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
    // The child's own delay becomes part of its place; endless loops count once inside.
    const float start = SafeTime(at) + c->cold->delay;
    c->cold->delay = c->cold->delayElapsed = 0.0f;
    c->flags |= kDelayDone;
    if (c->cold->loops < 0) c->cold->loops = 1;
    // The loop count may just have changed, and the end time below needs a finite length.
    Retime(*c);
    c->flags = static_cast<uint16_t>((c->flags | kNested) & ~kAutoKill);
    c->cold->parent = si;
    // Inserted at 2 with a delay of 0.5 and one loop of 1 s, the child runs from 2.5 to 3.5.
    const float end = start + FullDuration(*c);
    SequenceData& data = *s->cold->sequence;
    // upper_bound puts a child behind those with the same start, so equal starts keep their order
    // of insertion. MoveLocal relies on this list being sorted.
    auto pos = std::upper_bound(data.children.begin(), data.children.end(), start,
                                [](float t, const SequenceChild& e) { return t < e.at; });
    data.children.insert(pos, SequenceChild{start, end, ci, kNoNode});
    data.lastInsert = start;
    s->cold->duration = std::max(s->cold->duration, end);
    auto addTarget = [&data](uint32_t slot, uint32_t generation) {
        if (slot == 0) return;
        data.targets.push_back(slot);
        data.targets.push_back(generation);
    };
    addTarget(c->targetSlot, c->cold->targetGeneration);
    addTarget(c->cold->linkSlot, c->cold->linkGeneration);
    // Taking over the inner list lets DependenciesAlive check the outermost sequence alone and
    // still cover all levels.
    if (c->kind == TrackKind::Sequence) {
        const std::vector<uint32_t>& inner = c->cold->sequence->targets;
        data.targets.insert(data.targets.end(), inner.begin(), inner.end());
    }
    return true;
}

// Starts the child at the place of the last insertion, before its own delay is added. Insert makes
// the remaining checks.
bool TweenManager::Join(uint64_t sequence, uint64_t child) {
    const TweenNode* s = Find(sequence);
    return s && s->cold->sequence && Insert(sequence, child, s->cold->sequence->lastInsert);
}

void TweenManager::AppendInterval(uint64_t sequence, float interval) {
    TweenNode* s = Find(sequence);
    if (!s || !CanBuild(*s)) return;
    // The gap begins at the old end and counts as the last insertion. With duration 3 and an
    // interval of 1, a following Join starts at 3 while the end moves to 4.
    s->cold->sequence->lastInsert = s->cold->duration;
    s->cold->duration += SafeTime(interval);
}

// Stores the callback as an item without a node whose start and end are equal. If the sequence
// cannot be changed, the callback is dropped.
void TweenManager::InsertCallback(uint64_t sequence, float at, std::function<void()> callback) {
    TweenNode* s = Find(sequence);
    if (!s || !CanBuild(*s)) return;
    const uint32_t cb = _callbacks.Acquire();
    _callbacks[cb] = std::move(callback);
    const float start = SafeTime(at);
    SequenceData& data = *s->cold->sequence;
    auto pos = std::upper_bound(data.children.begin(), data.children.end(), start,
                                [](float t, const SequenceChild& e) { return t < e.at; });
    data.children.insert(pos, SequenceChild{start, start, kNoNode, cb});
    data.lastInsert = start;
    s->cold->duration = std::max(s->cold->duration, start);
}

// The length of one loop, not of all loops together, and 0 for a handle that no longer matches.
float TweenManager::SequenceEnd(uint64_t sequence) const {
    const TweenNode* s = Find(sequence);
    return s ? s->cold->duration : 0.0f;
}

// A stand-alone tween waiting out its delay counts as playing. A child does while the playhead has
// entered it, it is not complete, and the outermost sequence is running.
bool TweenManager::IsPlaying(uint64_t handle) const {
    const TweenNode* n = Find(handle);
    if (!n) return false;
    const auto running = [](const TweenNode& t) { return (t.flags & kPlaying) && !(t.flags & kComplete); };
    if (!(n->flags & kNested)) return running(*n);
    if (!(n->flags & kEntered) || (n->flags & kComplete)) return false;
    const TweenNode* root = n;
    while ((root->flags & kNested) && root->cold->parent != kNoNode) root = &_nodes[root->cold->parent];
    return running(*root);
}

// ---------------------------------------------------------------------------------------------
// Settings and controls

void TweenManager::MakeFrom(uint64_t handle, bool relative) {
    TweenNode* n = Find(handle);
    // A from-tween has to be set up before it starts, as Startup would already have turned the
    // given value into an offset.
    if (!n || (n->flags & (kStarted | kNested | kValuesFixed))) return;
    if (!CanBeFrom(n->kind)) {
        Log::Error("Tween: only plain value, move, rotate and scale tweens can be from-tweens");
        return;
    }
    if (!TargetAlive(*n)) return;
    Vector4 current;
    ReadCurrent(*n, current);
    // The given value becomes the start and the current one the end. With 4 now and 10 given:
    // start 10, change -6; relative: start 14, change -10.
    const Vector4 from = relative ? current + n->cold->change : n->cold->change;
    n->cold->start = from;
    if (IsRotation(n->kind) && n->rotateMode == RotateMode::Fast)
        n->cold->change = Wide(ShortestTurn(Xyz(from), Xyz(current)));
    else
        n->cold->change = current - from;
    // Keeps Startup from reading the property again; by then it holds the from value written
    // below.
    n->flags |= kValuesFixed;
    n->floatStart = n->cold->start.x;
    n->floatChange = n->cold->change.x;
    // Written at once, so the property shows its start value even during a delay.
    WriteValue(*n, from);
}

void TweenManager::SetLoops(uint64_t handle, int loops, LoopType type) {
    TweenNode* n = Find(handle);
    if (!n || (n->flags & kNested)) return;
    // Any negative number means endless and is stored as -1; 0 becomes 1.
    n->cold->loops = loops < 0 ? -1 : std::max(loops, 1);
    n->loopType = type;
    // Loop count and loop type decide the fast-path marks and flags, so both must be refreshed
    // here.
    Retime(*n);
    Classify(*n);
}

void TweenManager::SetDelay(uint64_t handle, float delay) {
    TweenNode* n = Find(handle);
    if (!n || (n->flags & kNested)) return;
    n->cold->delay = SafeTime(delay);
    if (n->flags & kStartFired) {
        n->cold->delayElapsed = n->cold->delay;  // already past its delay: the new one counts from the next restart
    } else if (n->cold->delayElapsed >= n->cold->delay) {
        n->flags |= kDelayDone;
    } else {
        n->flags &= ~kDelayDone;
    }
}

void TweenManager::SetTarget(uint64_t handle, const Object* target) {
    TweenNode* n = Find(handle);
    // The transform kinds keep the target they were made with, since its life check is what guards
    // their transform pointer.
    if (!n || (n->flags & kNested) || IsTransformKind(n->kind)) return;
    n->targetSlot = target ? target->Slot() : 0;
    n->cold->targetGeneration = target ? target->Generation() : 0;
    // Having a target rules out the plain float path, which does no life check.
    Classify(*n);
}

void TweenManager::Pause(uint64_t handle) {
    TweenNode* n = Find(handle);
    if (n && !(n->flags & kNested)) n->flags &= ~kPlaying;
}

// Resumes a paused tween. A finished one stays where it is, because kComplete still keeps it out
// of the frame; Restart is what replays it.
void TweenManager::Play(uint64_t handle) {
    TweenNode* n = Find(handle);
    if (n && !(n->flags & kNested)) n->flags |= kPlaying;
}

void TweenManager::Rewind(uint32_t i) {
    TweenNode& n = _nodes[i];
    // A tween that has not started has no start values read yet, so there is nothing to go back
    // to.
    if (!(n.flags & kStarted)) return;
    if (n.kind == TrackKind::Sequence) {
        RewindSequence(i, n.position, 0.0f, i);
    } else if (!TargetAlive(n)) {
        KillNode(i);
    } else {
        // Passing false matters for a tween without length, which Locate would otherwise place at
        // its end.
        EvaluateTrack(n, 0.0f, false);
    }
}

// Children of a restarted sequence play afresh: on-start runs again when each is reached.
void TweenManager::ResetNested(uint32_t i) {
    TweenNode& n = _nodes[i];
    if (n.kind != TrackKind::Sequence) return;
    for (const SequenceChild& c : n.cold->sequence->children) {
        if (c.node == kNoNode) continue;
        TweenNode& child = _nodes[c.node];
        // kStarted is left set, so children keep the start values they first read. Nested
        // sequences are reset the same way by the recursive call.
        child.flags &= ~(kStartFired | kEntered | kComplete);
        child.position = 0.0f;
        ResetNested(c.node);
    }
}

void TweenManager::Restart(uint64_t handle, bool includeDelay) {
    TweenNode* n = Find(handle);
    if (!n || (n->flags & kNested)) return;
    // Rewinding calls setters; the raised depth keeps an Update started from one of them from
    // freeing nodes in use here.
    DepthGuard guard(_depth);
    const uint32_t i = IndexOf(handle);
    // Raised before the rewind, so calls further up the stack that are in the middle of playing
    // this tween see the change and stop.
    ++n->cold->version;
    Rewind(i);
    // Rewind kills the tween if its target is gone, and a setter may do the same; a killed tween
    // must not be set playing again.
    if (n->state != NodeState::Alive) return;
    // Reset after the rewind, which needs the old position to find the way back. kStarted and
    // kStartFired stay set, so the start values are kept and the tween's own onStart does not run
    // again.
    n->position = 0.0f;
    n->cold->loopBase = 0;
    n->cold->delayElapsed = includeDelay ? 0.0f : n->cold->delay;
    n->flags = static_cast<uint16_t>((n->flags | kPlaying) & ~(kComplete | kEntered | kDelayDone));
    if (n->cold->delayElapsed >= n->cold->delay) n->flags |= kDelayDone;
    ResetNested(i);
}

void TweenManager::Complete(uint64_t handle, bool withCallback) {
    TweenNode* n = Find(handle);
    if (!n || (n->flags & kNested)) return;
    DepthGuard guard(_depth);
    CompleteNode(IndexOf(handle), withCallback);
}

// Jumps to the end without onStart or any callbacks from inside a sequence; `withCallback` covers
// the tween's own onComplete. Complete and CompleteAll raise the depth around it.
void TweenManager::CompleteNode(uint32_t i, bool withCallback) {
    TweenNode& n = _nodes[i];
    if (n.cold->loops < 0 || (n.flags & kComplete)) return;  // endless tweens have no end to jump to
    const uint32_t version = ++n.cold->version;
    // A tween that has not started needs its start values first, or the end value could not be
    // worked out.
    if (!(n.flags & kStarted)) Startup(n);
    n.cold->delayElapsed = n.cold->delay;
    n.flags |= kDelayDone;
    const float from = n.position;
    const float full = FullDuration(n);
    n.position = full;
    if (n.kind == TrackKind::Sequence) {
        if (!MoveSequence(i, from, full, Mode::Goto, i)) return;
    } else if (!TargetAlive(n)) {
        KillNode(i);
        return;
    } else {
        EvaluateTrack(n, full, true);
    }
    // A setter may have restarted or killed the tween during the jump; it must then not be
    // finished.
    if (n.cold->version != version || n.state != NodeState::Alive) return;
    Finish(i, withCallback, version);
}

void TweenManager::Kill(uint64_t handle) {
    TweenNode* n = Find(handle);
    if (n && !(n->flags & kNested)) KillNode(IndexOf(handle));
}

// Marks and queues, and runs no callback. The node's memory stays valid until FlushReleases, so
// callers may still read its state. A second call does nothing, which keeps a node from being
// queued twice.
void TweenManager::KillNode(uint32_t i) {
    TweenNode& n = _nodes[i];
    if (n.state != NodeState::Alive) return;
    n.state = NodeState::Killed;
    ++n.cold->version;
    // The fast steps look at flags and not at the state, so this is what stops them from moving a
    // killed tween.
    n.flags &= ~kPlaying;
    _pending.push_back(i);
}

void TweenManager::FlushReleases() {
    // Index loop: releasing never adds to the list.
    for (size_t k = 0; k < _pending.size(); ++k) Release(_pending[k]);
    _pending.clear();
}

void TweenManager::ReleaseAccessor(TweenNode& n) {
    if (n.cold->accessor == kNoNode) return;
    switch (n.kind) {
        case TrackKind::Float:
            // Emptying the functions drops what they captured now, rather than when the slot is
            // next used.
            _floatSetters[n.cold->accessor] = nullptr;  // acquired with every getter, used or not
            _floatGetters[n.cold->accessor] = nullptr;
            _floatSetters.Release(n.cold->accessor);
            _floatGetters.Release(n.cold->accessor);
            break;
        case TrackKind::Vector2:
            _vector2s[n.cold->accessor] = {};
            _vector2s.Release(n.cold->accessor);
            break;
        case TrackKind::Vector3:
            _vector3s[n.cold->accessor] = {};
            _vector3s.Release(n.cold->accessor);
            break;
        case TrackKind::Color:
        case TrackKind::Alpha:
            _colors[n.cold->accessor] = {};
            _colors.Release(n.cold->accessor);
            break;
        default: break;
    }
    n.cold->accessor = kNoNode;
}

// Frees a node with everything it holds, children included. A slot that is missing or already free
// is passed over.
void TweenManager::Release(uint32_t i) {
    if (!_nodes.Contains(i)) return;
    TweenNode& n = _nodes[i];
    if (n.state == NodeState::Free) return;
    // Taken out first, so the reset below does not destroy it. Cleared vectors keep their
    // capacity, and the next tween in this slot gets them back.
    std::unique_ptr<SequenceData> data = std::move(n.cold->sequence);
    if (data) {
        for (const SequenceChild& c : data->children) {
            if (c.node != kNoNode) {
                Release(c.node);
            } else {
                _callbacks[c.callback] = nullptr;
                _callbacks.Release(c.callback);
            }
        }
        data->children.clear();
        data->targets.clear();
        data->lastInsert = 0.0f;
    }
    // Needs the kind and the accessor index, so it has to come before both are reset.
    ReleaseAccessor(n);
    *n.cold = TweenExtra{};
    n.cold->sequence = std::move(data);
    // This also wipes the pointer to the extra, so work on the extra must be finished by now.
    n = TweenNode{};
    _nodes.Remove(i);
    _extras.Release(i);
}

// ---------------------------------------------------------------------------------------------
// Target queries

int TweenManager::KillAll(const Object& target) {
    int killed = 0;
    for (uint32_t p = 0; p < _nodes.size(); ++p) {
        const TweenNode& n = _nodes.At(p);
        // Children are skipped, so a sequence is matched by its own target and not by those of the
        // tweens inside it.
        if (n.state != NodeState::Alive || (n.flags & kNested)) continue;
        if (n.targetSlot != target.Slot() || n.cold->targetGeneration != target.Generation()) continue;
        KillNode(_nodes.KeyAt(p));
        ++killed;
    }
    return killed;
}

// Jumps the target's stand-alone tweens to their ends without onComplete. Endless ones have no end
// and are left running. Tweens made by setters on the way lie past `count` and are not touched.
int TweenManager::CompleteAll(const Object& target) {
    DepthGuard guard(_depth);
    int completed = 0;
    const uint32_t count = _nodes.size();  // places do not move before the end of a frame
    for (uint32_t p = 0; p < count; ++p) {
        const TweenNode& n = _nodes.At(p);
        if (n.state != NodeState::Alive || (n.flags & kNested) || (n.flags & kComplete) || n.cold->loops < 0) continue;
        if (n.targetSlot != target.Slot() || n.cold->targetGeneration != target.Generation()) continue;
        CompleteNode(_nodes.KeyAt(p), false);
        ++completed;
    }
    return completed;
}

// True for paused and finished tweens too, as long as they are alive. Those inside a sequence do
// not count.
bool TweenManager::IsTweening(const Object& target) const {
    for (uint32_t p = 0; p < _nodes.size(); ++p) {
        const TweenNode& n = _nodes.At(p);
        if (n.state == NodeState::Alive && !(n.flags & kNested) && n.targetSlot == target.Slot() &&
            n.cold->targetGeneration == target.Generation())
            return true;
    }
    return false;
}

// Marks and queues the tweens; their slots are freed when the next outermost Update ends.
void TweenManager::KillEverything() {
    // Nested tweens go with their sequence; holes and killed ones are passed over.
    for (uint32_t p = 0; p < _nodes.size(); ++p) {
        const TweenNode& n = _nodes.At(p);
        if (n.state == NodeState::Alive && !(n.flags & kNested)) KillNode(_nodes.KeyAt(p));
    }
}

}  // namespace mt
