// Reading, starting and writing the property a tween animates.
#include "platform/tween/TweenManager.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/tween/EaseCurves.h"

#include "platform/tween/TweenManagerShared.h"

namespace mt {

namespace {

// Reads, starts and writes the property behind each kind of tween. Startup runs first and turns
// the end value into a start and a change. After that, EvaluateTrack uses Locate to turn a
// playhead position into a loop and a time within it, and ApplyTrack eases that time and writes
// the result, directly or through WriteValue. Punches and shakes take their offset from waypoints
// computed anew at each evaluation, while the blendable kinds keep a running total in `applied`
// and so depend on what was written before.
struct LoopPoint {
    int loop;
    float t;  // normalised time inside the loop, yoyo direction applied
};

LoopPoint Oriented(const TweenNode& n, int loop, float t) {
    if ((n.flags & kYoyo) && (loop & 1)) t = 1.0f - t;
    return {loop, t};
}

// Where a playhead position falls: which loop, and how far into it.
LoopPoint Locate(const TweenNode& n, const TweenExtra& x, float pos, bool reached) {
    // An instant tween has no time to divide by, so reached alone decides between its start and
    // the end of its last loop. With yoyo and 2 loops that end is t 0, the start value again.
    if (n.duration <= 0.0f) return reached ? Oriented(n, std::max(x.loops, 1) - 1, 1.0f) : LoopPoint{0, 0.0f};
    // Without this case the exact end would fall into a loop that does not exist: duration 2, 3
    // loops and position 6 would give loop 3 at t 0, a jump back to the start. Position 5 gives
    // loop 2 at t 0.5.
    if (x.loops > 0 && pos >= n.duration * static_cast<float>(x.loops)) return Oriented(n, x.loops - 1, 1.0f);
    const float k = std::floor(pos / n.duration);
    const float t = std::clamp((pos - k * n.duration) / n.duration, 0.0f, 1.0f);
    return Oriented(n, static_cast<int>(k), t);
}
Vector3 Round(const Vector3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// Keeps the components a per-axis tween does not own.
Vector3 Masked(const Vector3& value, const Vector3& current, uint8_t axes) {
    // Bits 1, 2 and 4 stand for x, y and z. With all three set `current` is ignored, so callers
    // may pass a dummy and spare a read.
    if (axes == 7) return value;
    return {(axes & 1) ? value.x : current.x, (axes & 2) ? value.y : current.y, (axes & 4) ? value.z : current.z};
}

// Punches and shakes run through waypoints: vibrato per second, at least two.
int SegmentCount(const TweenNode& n, const TweenExtra& x) {
    const float wanted = static_cast<float>(x.count) * n.duration;
    // A count of 10 over 0.35 seconds gives 3 segments. The cap is applied before the cast to keep
    // it within int range. With a single segment the only waypoint would be the closing zero, and
    // nothing would move.
    return std::max(2, static_cast<int>(std::min(wanted, 10000.0f)));
}

Vector3 PunchPoint(const TweenExtra& x, int j, int segments) {
    // The last waypoint is zero, which brings the punch back to its base. With 5 segments and
    // param 0.5 the points are 1, -0.375, 0.5, -0.125 and 0 times the strength.
    if (j >= segments - 1) return Vector3(0.0f);
    const float decay = static_cast<float>(segments - 1 - j) / static_cast<float>(segments - 1);
    const float side = (j % 2 == 0) ? 1.0f : -std::clamp(x.param, 0.0f, 1.0f);
    return Xyz(x.change) * (decay * side);
}

// Gives the same number for the same inputs, so a shake can be rebuilt at whatever time the
// playhead lands on without storing its waypoints.
uint32_t Hash(uint32_t seed, uint32_t a, uint32_t b) {
    uint64_t x = (static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(a) * 0x9E3779B97F4A7C15ull) ^ b;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<uint32_t>(x >> 8);
}
// 24 bits fit a float exactly, so the result covers 0 to 1 with both ends included.
float Hash01(uint32_t seed, uint32_t a, uint32_t b) { return static_cast<float>(Hash(seed, a, b) & 0xFFFFFFu) / 16777215.0f; }

// A random unit vector in the axes the shake moves along.
Vector3 RandomDirection(uint32_t seed, uint32_t j, const Vector3& strength) {
    for (uint32_t attempt = 0; attempt < 8; ++attempt) {
        Vector3 d(0.0f);
        for (int axis = 0; axis < 3; ++axis)
            if (strength[axis] != 0.0f) d[axis] = Hash01(seed, j, attempt * 3 + static_cast<uint32_t>(axis)) * 2.0f - 1.0f;
        const float len = glm::length(d);
        // Very short vectors are drawn again, because dividing by a length near zero would blow up
        // rounding errors. After eight failures the first axis with strength is used, and with no
        // strength at all the direction is zero.
        if (len > 0.05f) return d / len;
    }
    for (int axis = 0; axis < 3; ++axis)
        if (strength[axis] != 0.0f) return Vector3(axis == 0, axis == 1, axis == 2);
    return Vector3(0.0f);
}

// Each shake waypoint swings to the far side of the last one, turned by up to `randomness`.
Vector3 NextDirection(const Vector3& prev, uint32_t seed, uint32_t j, const Vector3& strength, float randomness) {
    const Vector3 opposite = -prev;
    const int dims = (strength.x != 0.0f) + (strength.y != 0.0f) + (strength.z != 0.0f);
    // With a single axis there is no sideways direction to turn into, so the shake just swings
    // back and forth.
    if (dims < 2 || randomness <= 0.0f) return opposite;
    const Vector3 r = RandomDirection(seed, j + 0x10000u, strength);
    // Removing the part of r along `opposite` leaves a vector at right angles to it; this needs
    // `prev` to have unit length. Once `side` is normalised, mixing the two by cosine and sine
    // gives a unit vector again.
    Vector3 side = r - glm::dot(r, opposite) * opposite;
    const float len = glm::length(side);
    if (len < 1e-4f) return opposite;
    side /= len;
    // The hash value maps to both signs: 0.75 with a randomness of 90 gives a turn of 45 degrees,
    // 0.25 gives -45.
    const float angle = (Hash01(seed, j, 99) * 2.0f - 1.0f) * std::min(randomness, 180.0f) * kDeg2Rad;
    return std::cos(angle) * opposite + std::sin(angle) * side;
}

Vector3 ShakePoint(const TweenExtra& x, const Vector3& dir, int j, int segments) {
    if (j >= segments - 1) return Vector3(0.0f);
    const float amp = x.fadeOut ? static_cast<float>(segments - 1 - j) / static_cast<float>(segments - 1) : 1.0f;
    return Xyz(x.change) * dir * amp;
}

Vector3 SegmentedOffset(const TweenNode& n, const TweenExtra& extra, float t) {
    const int segments = SegmentCount(n, extra);
    const float x = t * static_cast<float>(segments);
    // At t 1, x equals the segment count, and the clamp keeps it in the last segment. With 5
    // segments, t 0.5 gives x 2.5: segment 2, halfway between waypoints 1 and 2. Segment 0 starts
    // from a zero offset.
    const int i = std::clamp(static_cast<int>(x), 0, segments - 1);
    const float local = detail::EaseCurve(n.ease, std::clamp(x - static_cast<float>(i), 0.0f, 1.0f));
    Vector3 a(0.0f);
    Vector3 b(0.0f);
    // Relies on the order of TrackKind, where the punches come just before the shakes; only
    // segmented kinds reach this method.
    const bool punch = n.kind <= TrackKind::PunchScale;
    if (punch) {
        if (i > 0) a = PunchPoint(extra, i - 1, segments);
        b = PunchPoint(extra, i, segments);
    } else {
        const Vector3 strength = Xyz(extra.change);
        Vector3 dir = RandomDirection(extra.seed, 0, strength);
        // Each direction is derived from the one before it, so the chain is rebuilt from waypoint
        // 0 up to the current segment, and later segments cost more than early ones.
        for (int j = 0; j <= i; ++j) {
            if (j > 0) dir = NextDirection(dir, extra.seed, static_cast<uint32_t>(j), strength, extra.param);
            if (j == i - 1) a = ShakePoint(extra, dir, j, segments);
            if (j == i) b = ShakePoint(extra, dir, j, segments);
        }
    }
    return a + (b - a) * local;
}

// Height of a hop above the straight line, peaking at 1 halfway through each jump.
float Hop(float e, int jumps) {
    // With 2 jumps, e 0.25 gives x 0.5 and the full height of 1, and e 0.5 touches the line
    // between hops. An ease that overshoots past 1 adds no extra hop.
    const float x = e * static_cast<float>(std::max(jumps, 1));
    const float f = x - std::floor(x);
    return e >= 1.0f ? 0.0f : 4.0f * f * (1.0f - f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading and writing the animated property

bool TweenManager::TargetAlive(const TweenNode& n) const {
    return n.targetSlot == 0 || Object::Resolve(n.targetSlot, TargetGeneration(n)) != nullptr;
}

bool TweenManager::DependenciesAlive(const TweenNode& n) const {
    const TweenExtra& x = *n.cold();
    if (x.linkSlot && !Object::Resolve(x.linkSlot, x.linkGeneration)) return false;
    // Sequence storage can stay with a recycled slot, so a pointer alone does not prove that this
    // node is a sequence; the kind has to agree.
    if (!x.sequence || n.kind != TrackKind::Sequence) return true;
    const std::vector<uint32_t>& t = x.sequence->targets;
    for (size_t i = 0; i + 1 < t.size(); i += 2)
        if (!Object::Resolve(t[i], t[i + 1])) return false;
    return true;
}

void TweenManager::ReadCurrent(TweenNode& n, Vector4& out) {
    const TweenExtra& x = *n.cold();
    Transform* t = IsTransformKind(n.kind) ? n.asTransform.transform : nullptr;
    // Each kind is read in the same space ApplyTrack writes it in: punches, shakes and the Local
    // kinds use local values, the other position and rotation kinds world ones. A mismatch would
    // make a parented object jump on its first frame.
    switch (n.kind) {
        case TrackKind::Sequence: out = Vector4(0.0f); return;
        case TrackKind::Float: {
            const float v = x.accessor != kNoNode && _floatGetters[x.accessor] ? _floatGetters[x.accessor]() : 0.0f;
            out = Vector4(v, 0.0f, 0.0f, 0.0f);
            return;
        }
        case TrackKind::Vector2: {
            const auto& a = _vector2s[x.accessor];
            const Vector2 v = a.get ? a.get() : Vector2(0.0f);
            out = Vector4(v.x, v.y, 0.0f, 0.0f);
            return;
        }
        case TrackKind::Vector3: {
            const auto& a = _vector3s[x.accessor];
            out = Wide(a.get ? a.get() : Vector3(0.0f));
            return;
        }
        case TrackKind::Color:
        case TrackKind::Alpha: {
            const auto& a = _colors[x.accessor];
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
    Transform* t = IsTransformKind(n.kind) ? n.asTransform.transform : nullptr;
    const TweenExtra& x = *n.cold();
    const bool snap = n.flags & kSnapping;
    switch (n.kind) {
        case TrackKind::Float:
            if (n.asFloat.sink) n.asFloat.sink(snap ? std::round(v.x) : v.x);
            return;
        case TrackKind::Vector2: {
            const auto& a = _vector2s[x.accessor];
            const Vector2 p(v.x, v.y);
            if (a.set) a.set(snap ? glm::round(p) : p);
            return;
        }
        case TrackKind::Vector3: {
            const auto& a = _vector3s[x.accessor];
            const uint8_t axes = x.axes;
            // The getter is called at write time and only for a partial mask, so axes this tween
            // does not own keep whatever others wrote to them meanwhile.
            const Vector3 p = Masked(Xyz(v), a.get && axes != 7 ? a.get() : Vector3(0.0f), axes);
            if (a.set) a.set(snap ? Round(p) : p);
            return;
        }
        case TrackKind::Color: {
            const auto& a = _colors[x.accessor];
            if (a.set) a.set(Color(v.x, v.y, v.z, v.w));
            return;
        }
        case TrackKind::Alpha: {
            const auto& a = _colors[x.accessor];
            // Red, green and blue are fetched again for each write, so an alpha tween leaves a
            // colour change made elsewhere in place.
            Color c = a.get ? a.get() : Color();
            c.a = v.x;
            if (a.set) a.set(c);
            return;
        }
        case TrackKind::Position: {
            const uint8_t axes = x.axes;
            const Vector3 p = Masked(Xyz(v), axes != 7 ? t->position() : Vector3(0.0f), axes);
            t->SetPosition(snap ? Round(p) : p);
            return;
        }
        case TrackKind::LocalPosition: {
            const Vector3 p = Masked(Xyz(v), t->localPosition(), x.axes);
            t->SetLocalPosition(snap ? Round(p) : p);
            return;
        }
        case TrackKind::Rotation: t->SetEulerAngles(Xyz(v)); return;
        case TrackKind::LocalRotation: t->SetLocalEulerAngles(Xyz(v)); return;
        case TrackKind::LocalScale: t->SetLocalScale(Masked(Xyz(v), t->localScale(), x.axes)); return;
        default: return;
    }
}

void TweenManager::Startup(TweenNode& n, uint32_t i) {
    TweenExtra& x = *n.cold();
    n.flags |= kStarted;
    // Both halves of the serial go into the seed, so it stays fixed for a tween's whole life,
    // replays included, while tweens with other serials shake differently.
    x.seed = Hash(static_cast<uint32_t>(_serials[i]), static_cast<uint32_t>(_serials[i] >> 32), 7);
    // Values fixed at build time must not be read over, and a sequence has no property of its own
    // to read.
    if ((n.flags & kValuesFixed) || n.kind == TrackKind::Sequence || !TargetAlive(n)) return;
    // Creation leaves a transform tween's end value in the node; it has to be copied before the
    // cases below turn `change` into a difference.
    if (IsTransformKind(n.kind)) x.change = MadeEnd(n);
    Vector4 current;
    ReadCurrent(n, current);
    const bool relative = x.relative;
    switch (n.kind) {
        case TrackKind::Rotation:
        case TrackKind::LocalRotation:
            x.start = current;
            // Fast goes through ShortestTurn; otherwise the angles are subtracted as they are, so
            // 350 to 10 turns by -340. A relative change is already an offset and stays as given.
            if (!relative)
                x.change = Wide(x.rotateMode == RotateMode::Fast ? ShortestTurn(Xyz(current), Xyz(x.change))
                                                                : Xyz(x.change) - Xyz(current));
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
            x.start = current;
            x.applied = Vector4(0.0f);
            return;
        default:
            x.start = current;
            // From here on `change` is a distance: a current value of 2 and an end value of 5
            // leave 3. Running this twice on a value tween would subtract the start twice, which
            // is why callers test kStarted.
            if (!relative) x.change -= current;
            if (n.kind == TrackKind::Float) {
                // ApplyTrack reads a float's values from the node alone, so the copies there must
                // be filled in as well.
                n.asFloat.start = x.start.x;
                n.asFloat.change = x.change.x;
            }
            return;
    }
}

// Callers have checked that the target lives.
void TweenManager::EvaluateTrack(TweenNode& n, float position, bool reached) {
    TweenExtra& x = *n.cold();
    const LoopPoint p = Locate(n, x, position, reached);
    // For incremental loops, loopBase restores the loops folded out of the position, so the value
    // keeps climbing. Other loop types ignore the number.
    ApplyTrack(n, x, p.t, x.loopType == LoopType::Incremental ? p.loop + x.loopBase : p.loop);
}

void TweenManager::ApplyTrack(TweenNode& n, TweenExtra& x, float t, int loop) {
    const float e = IsSegmented(n.kind) ? t : detail::EaseCurve(n.ease, t);
    // Incremental loops add whole changes: start 1, change 4, loop 2 and e 0.5 give f 2.5 and a
    // value of 11. Segmented kinds take the raw t, since SegmentedOffset eases each segment
    // separately.
    const float f = e + (x.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f);
    const bool snap = n.flags & kSnapping;
    Transform* tr = IsTransformKind(n.kind) ? n.asTransform.transform : nullptr;
    switch (n.kind) {
        case TrackKind::Sequence: return;
        case TrackKind::Float: {
            // The hot path: no detour through WriteValue.
            const float v = n.asFloat.start + n.asFloat.change * f;
            if (n.asFloat.sink) n.asFloat.sink(snap ? std::round(v) : v);
            return;
        }
        case TrackKind::Vector2:
        case TrackKind::Vector3:
        case TrackKind::Color:
        case TrackKind::Alpha:
        case TrackKind::LocalPosition:
        case TrackKind::Rotation:
        case TrackKind::LocalRotation:
        case TrackKind::LocalScale: WriteValue(n, x.start + x.change * f); return;
        case TrackKind::Position: {
            const Vector3 p = Xyz(x.start) + Xyz(x.change) * f;
            // With all axes owned and no snapping there is nothing to read back or round, so the
            // position is set directly.
            if (x.axes == 7 && !snap) {
                tr->SetPosition(p);
                return;
            }
            WriteValue(n, Wide(p));
            return;
        }
        case TrackKind::PunchPosition:
        case TrackKind::ShakePosition: {
            // Written as base plus offset, not added to the current position, so a move of the
            // same object made during the shake is overwritten.
            const Vector3 p = Xyz(x.start) + SegmentedOffset(n, x, t);
            tr->SetLocalPosition(snap ? Round(p) : p);
            return;
        }
        case TrackKind::PunchRotation:
        case TrackKind::ShakeRotation: tr->SetLocalEulerAngles(Xyz(x.start) + SegmentedOffset(n, x, t)); return;
        case TrackKind::PunchScale:
        case TrackKind::ShakeScale: tr->SetLocalScale(Xyz(x.start) + SegmentedOffset(n, x, t)); return;
        case TrackKind::Jump:
        case TrackKind::LocalJump: {
            Vector3 p = Xyz(x.start) + Xyz(x.change) * f;
            // The hop follows e rather than f, so incremental loops travel further while each loop
            // hops in the same way.
            p.y += x.param * Hop(e, x.count);
            if (snap) p = Round(p);
            if (n.kind == TrackKind::Jump) tr->SetPosition(p);
            else tr->SetLocalPosition(p);
            return;
        }
        case TrackKind::MoveBy:
        case TrackKind::LocalMoveBy:
        case TrackKind::ScaleBy: {
            // Blendable: adds only what changed since the last update, so concurrent ones add up.
            const Vector3 v = Xyz(x.change) * f;
            // With a change of 10, going from f 0.3 to 0.5 adds 2. When f falls back to 0 the
            // difference is negative and removes just this tween's share, leaving what others
            // added.
            const Vector3 delta = v - Xyz(x.applied);
            x.applied = Wide(v);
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
            const Vector3 v = Xyz(x.change) * f;
            const Vector3 d = (v - Xyz(x.applied)) * kDeg2Rad;
            x.applied = Wide(v);
            const Quaternion outer = glm::angleAxis(d.y, Vector3(0, 1, 0));
            const Vector3 own(d.x, 0.0f, d.z);
            const float angle = glm::length(own);
            // A turn about Y alone leaves `own` at zero length, and dividing by it would give NaN;
            // the identity quaternion, with w first, stands in.
            const Quaternion inner = angle > 0.0f ? glm::angleAxis(angle, own / angle) : Quaternion(1, 0, 0, 0);
            // Multiplying on the left turns about the outer axes and on the right about the
            // transform's own. Normalising keeps rounding errors from piling up, as each frame
            // builds on the rotation of the last.
            if (n.kind == TrackKind::RotateBy) tr->SetRotation(glm::normalize(outer * tr->rotation() * inner));
            else tr->SetLocalRotation(glm::normalize(outer * tr->localRotation() * inner));
            return;
        }
    }
}

}  // namespace mt
