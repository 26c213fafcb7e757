#pragma once
// Small helpers the tween manager's parts (life and controls, pools, tracks, sequences, frame)
// share. Internal to src/platform/tween.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/tween/TweenNode.h"

namespace mt::detail::manager {

struct DepthGuard {
    explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
    ~DepthGuard() { --_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& _depth;
};

// Sixty frames of 1/60 s add up to a hair under one second in floats; that still counts as there.
inline float Tolerance(float seconds) { return 1e-5f * std::max(1.0f, seconds); }

inline float SafeTime(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

inline bool IsTransformKind(TrackKind k) { return k >= TrackKind::Position; }
// Transform tweens keep their target's generation in the node, value tweens in the rarely read part.
inline uint32_t TargetGeneration(const TweenNode& n) {
    return IsTransformKind(n.kind) ? n.asTransform.targetGeneration : n.cold()->targetGeneration;
}
// The end value (offset, strength) a tween was made with, before its start reads it.
inline Vector4 MadeEnd(const TweenNode& n) {
    if (!IsTransformKind(n.kind)) return n.cold()->change;
    return {n.asTransform.end[0], n.asTransform.end[1], n.asTransform.end[2], 0.0f};
}
inline bool IsSegmented(TrackKind k) { return k >= TrackKind::PunchPosition && k <= TrackKind::ShakeScale; }
inline bool IsRotation(TrackKind k) { return k == TrackKind::Rotation || k == TrackKind::LocalRotation; }
inline bool CanBeFrom(TrackKind k) { return k >= TrackKind::Float && k <= TrackKind::LocalScale; }

inline float FullDuration(const TweenNode& n, const TweenExtra& x) {
    return x.loops < 0 ? std::numeric_limits<float>::infinity() : n.duration * static_cast<float>(x.loops);
}
inline float FullDuration(const TweenNode& n) { return FullDuration(n, *n.cold()); }

// Keeps the fast-path copies of the timing in step with duration and loops (passed in, so that
// creating a tween need not read its rarely read part).
inline void Retime(TweenNode& n, int loops) {
    n.invDuration = n.duration > 0.0f ? 1.0f / n.duration : 0.0f;
    if (loops == 1) n.flags |= kOneLoop;
    else n.flags &= ~kOneLoop;
    if (n.duration <= 0.0f) {
        n.steadyUntil = -1.0f;
        return;
    }
    const float full = loops < 0 ? std::numeric_limits<float>::infinity() : n.duration * static_cast<float>(loops);
    n.steadyUntil = loops < 0 ? 2.0f * n.duration : full - Tolerance(full);
}
inline void Retime(TweenNode& n) { Retime(n, n.cold()->loops); }

// Keeps kPlainFloat true to what it says; called wherever kind, setter, target or loop type change.
inline void Classify(TweenNode& n) {
    const bool plain =
        n.kind == TrackKind::Float && n.asFloat.sink && n.targetSlot == 0 && n.cold()->loopType != LoopType::Incremental;
    if (plain) n.flags |= kPlainFloat;
    else n.flags &= ~kPlainFloat;
}

inline Vector3 Xyz(const Vector4& v) { return {v.x, v.y, v.z}; }
inline Vector4 Wide(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }

inline Vector3 ShortestTurn(const Vector3& from, const Vector3& to) {
    return {DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z)};
}

}  // namespace mt::detail::manager

namespace mt {
// The names every part of the manager uses unqualified (this header is included only by them).
using detail::kNoNode;
using detail::NodeState;
using detail::SequenceChild;
using detail::TrackKind;
using detail::FloatSink;
using detail::TweenExtra;
using detail::TweenNode;
using namespace detail;  // node flags
using namespace detail::manager;
}  // namespace mt
