#pragma once
// Storage of one tween or sequence inside the manager's pool. Game code never sees this: it
// holds Tween and Sequence handles.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/FloatSink.h"
#include "platform/tween/TweenOptions.h"

namespace mt {
class Object;
class Transform;
}  // namespace mt

namespace mt::detail {

constexpr uint32_t kNoNode = 0xFFFFFFFFu;
// A handle is the tween's serial above its slot.
constexpr int kSlotBits = 24;
constexpr uint32_t kMaxTweens = 1u << kSlotBits;

// What a tween writes each update.
enum class TrackKind : uint8_t {
    Sequence,
    Float, Vector2, Vector3, Color, Alpha,  // through a getter and a setter
    Position, LocalPosition, Rotation, LocalRotation, LocalScale,
    PunchPosition, PunchRotation, PunchScale,
    ShakePosition, ShakeRotation, ShakeScale,
    Jump, LocalJump,
    MoveBy, LocalMoveBy, RotateBy, LocalRotateBy, ScaleBy,
};

enum NodeFlag : uint16_t {
    kPlaying = 1 << 0,
    kStarted = 1 << 1,      // start values have been read
    kComplete = 1 << 2,
    kExtraUsed = 1 << 3,    // the rarely read part may hold settings: reset it when recycling
    kNested = 1 << 4,       // lives inside a sequence
    kStartFired = 1 << 5,   // on-start has run
    kValuesFixed = 1 << 6,  // start value given at build time (from-tweens, Float)
    kKilled = 1 << 7,       // waits to be recycled at the end of the tween stage
    kSnapping = 1 << 8,
    kYoyo = 1 << 9,         // loop type Yoyo (the loop type itself lives in TweenExtra)
    kEntered = 1 << 10,     // the playhead has left the start since the last rewind
    kDelayDone = 1 << 11,   // the delay has passed
    kLinked = 1 << 12,      // has a link object, checked every frame (kept here so the fast paths see it)
    kHasOnStart = 1 << 13,  // has an on-start callback
    kOneLoop = 1 << 14,     // plays once: the fast paths skip finding the loop
    kPlainFloat = 1 << 15,  // float tween with a setter, no target, not incremental (see Classify)
};

enum class NodeState : uint8_t { Free, Alive, Killed };

struct SequenceChild {
    float at = 0;     // start in the sequence's time
    float until = 0;  // end, all loops included
    uint32_t node = kNoNode;      // nested tween or sequence; kNoNode for a callback
    uint32_t callback = kNoNode;  // slot in the manager's callback pool
};

struct SequenceData {
    std::vector<SequenceChild> children;  // by start time, insertion order among equals
    std::vector<uint32_t> targets;        // slot/generation pairs of every target inside
    float lastInsert = 0;                 // where the next Join goes
};

// What a tween needs apart from its node: read when it starts, ends, loops or is controlled,
// and by the rarer kinds each frame. Every field's default means "not set", so a float tween made
// with its values, or a plain transform tween, never writes here when made: creating one writes
// its node's cache line and its serial (in the manager's list by slot) only. The manager resets
// a used part when it recycles the slot.
struct TweenExtra {
    // Until the start, `change` holds the end value (or the offset when relative). Float tweens
    // keep their values in the node once they are fixed.
    Vector4 start{0.0f};
    Vector4 change{0.0f};
    int32_t loops = 1;       // -1: endless
    LoopType loopType = LoopType::Restart;
    uint8_t axes = 7;        // bit per component written by per-axis moves
    RotateMode rotateMode = RotateMode::Fast;
    bool relative = false;   // the end value is an offset from the start value
    bool fadeOut = false;    // shakes: the swings shrink to nothing
    bool autoKill = true;    // killed when it finishes
    float delay = 0;
    float delayElapsed = 0;
    int32_t loopBase = 0;    // loops folded out of `position` by endless tweens
    uint32_t version = 0;    // bumped by kill/restart/complete so a running update notices
    uint32_t targetGeneration = 0;  // value tweens; transform tweens keep theirs in the node
    uint32_t accessor = kNoNode;
    Vector4 applied{0.0f};   // blendables: the offset written so far
    float param = 0;         // jump power, punch elasticity, shake randomness
    int32_t count = 0;       // jumps, vibrato
    uint32_t seed = 0;
    uint32_t parent = kNoNode;
    uint32_t linkSlot = 0;
    uint32_t linkGeneration = 0;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::unique_ptr<SequenceData> sequence;  // kept across reuse so warm builds do not allocate
};

// What the node holds for a float tween.
struct FloatPart {
    float start = 0;  // the start value and the change, once known
    float change = 0;
    FloatSink sink;   // the setter
};
// What the node holds for a transform tween: what its creation sets, so that it writes the node
// only. Plain data (the node's union needs that); made as TransformPart{} (all zero).
struct TransformPart {
    Transform* transform;
    uint32_t targetGeneration;
    float end[3];  // end value (offset, strength), read into TweenExtra::change at the start
};

// One cache line with everything a running value tween reads each frame, and everything creating
// a float or a plain transform tween writes. The rest lives apart (TweenExtra, at the tween's slot), so a frame of many
// tweens streams through memory once.
struct alignas(64) TweenNode {
    float position = 0;      // playhead over all loops, delay excluded
    float invDuration = 0;   // 1 / duration (0 for instant ones)
    float steadyUntil = -1;  // playhead below which a frame needs no end-of-tween work
    float duration = 0;      // one loop
    union {                  // by kind: float tweens, transform tweens (the rest use neither)
        FloatPart asFloat{};
        TransformPart asTransform;
    };
    TweenExtra* extra = nullptr;  // the rest (use cold()); null on a free place
    uint32_t targetSlot = 0;  // target, tested for liveness before every write
    uint16_t flags = 0;
    TrackKind kind = TrackKind::Float;
    Ease ease = kDefaultEase;

    NodeState state() const {
        return extra == nullptr ? NodeState::Free : (flags & kKilled) ? NodeState::Killed : NodeState::Alive;
    }
    // The rarely read part. Reaching it through a node that may change marks it used (what is
    // reached only to read stays unmarked), so recycling a tween that never used it skips it.
    TweenExtra* cold();
    const TweenExtra* cold() const;
};
static_assert(sizeof(TweenNode) == 64);

inline TweenExtra* TweenNode::cold() {
    if (!(flags & kExtraUsed)) flags |= kExtraUsed;  // stores once
    return extra;
}
inline const TweenExtra* TweenNode::cold() const { return extra; }

template <class T>
struct ValueAccessor {
    std::function<T()> get;
    std::function<void(T)> set;
};

}  // namespace mt::detail
