/*
 * Turns the public tween calls into nodes held by the TweenManager, and gives the caller a small
 * handle to each. Factories reach the manager through TryGet, which can create it, then fill in
 * the new node's end value and options. Queries and settings go through Current, which never
 * creates one, and look the handle up again on each call, so a dead handle falls through to a
 * neutral result. Simple settings are written straight into the node, while loops, delay, target
 * and playback are left to the manager because they touch more of its state.
 */
#include "platform/tween/Tween.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"

namespace mt {

using detail::TrackKind;
using detail::TweenNode;
using namespace detail;

namespace {

// Null when there is no manager or the handle no longer names a live tween, so callers must test
// the result. It uses Current rather than TryGet so that asking about a handle does not bring a
// manager into being.
TweenNode* Node(uint64_t handle) {
    TweenManager* m = TweenManager::Current();
    return m ? m->Find(handle) : nullptr;
}

// Builds a tween that works through a getter and a setter. Without a manager it returns an empty
// handle, on which later chained settings do nothing.
template <class G, class S>
Tween MakeValue(TrackKind kind, G get, S set, const Vector4& end, float duration) {
    TweenManager* m = TweenManager::TryGet();
    if (!m) return {};
    // No target is given, so target queries cannot find this tween until SetTarget names an
    // object.
    const uint64_t h = m->Create(kind, duration, nullptr);
    if (TweenNode* n = m->Find(h)) {
        TweenExtra& x = *n->cold();
        x.accessor = m->AddAccessor(std::move(get), std::move(set));
        // This is the end value as given, not yet a difference. MakeFrom later replaces it with
        // current minus start and sets kValuesFixed to mark the change of meaning.
        x.change = end;
    }
    return Tween(h);
}

// Axes is a bit mask: 1 for X, 2 for Y, 4 for Z, and 7 for the three together. The node keeps a
// plain pointer to the Transform, so its GameObject is passed as the target, which ties the
// tween's life to that object.
Tween MakeTransform(TrackKind kind, Transform& t, const Vector3& value, float duration, uint8_t axes = 7) {
    TweenManager* m = TweenManager::TryGet();
    if (!m) return {};
    const uint64_t h = m->Create(kind, duration, &t.gameObject());
    if (TweenNode* n = m->Find(h)) {
        n->asTransform.transform = &t;
        n->asTransform.end[0] = value.x;
        n->asTransform.end[1] = value.y;
        n->asTransform.end[2] = value.z;
        // Written only for a partial mask; a full one keeps the value the node was created with.
        if (axes != 7) n->cold()->axes = axes;
    }
    return Tween(h);
}

// Adds the rotate mode to a transform tween. The mode also matters to From: with Fast, MakeFrom
// takes the shortest turn, and with other modes the plain difference of the angles.
Tween MakeRotate(TrackKind kind, Transform& t, const Vector3& euler, float duration, RotateMode mode) {
    Tween tween = MakeTransform(kind, t, euler, duration);
    TweenNode* n = Node(tween.handle());
    if (n && mode != RotateMode::Fast) n->cold()->rotateMode = mode;
    return tween;
}

// Shared by punches and shakes, which differ in what param means: elasticity for a punch,
// randomness in degrees for a shake. The strength travels in the end value's place.
Tween MakeWaypoints(TrackKind kind, Transform& t, const Vector3& strength, float duration, int vibrato, float param,
                    bool fadeOut) {
    Tween tween = MakeTransform(kind, t, strength, duration);
    if (TweenNode* n = Node(tween.handle())) {
        TweenExtra& x = *n->cold();
        x.count = vibrato;
        x.param = param;
        x.fadeOut = fadeOut;
    }
    return tween;
}

// Reuses the param and count fields for the arc height and the number of arcs. A count of 0 or -3
// is stored as 1, so code that divides the path by the count has at least one arc.
Tween MakeJump(TrackKind kind, Transform& t, const Vector3& end, float power, int jumps, float duration) {
    Tween tween = MakeTransform(kind, t, end, duration);
    if (TweenNode* n = Node(tween.handle())) {
        TweenExtra& x = *n->cold();
        x.param = power;
        x.count = jumps < 1 ? 1 : jumps;
    }
    return tween;
}

const Object& TargetOf(const Transform& t) { return t.gameObject(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Handle queries and settings

bool TweenBase::IsActive() const { return Node(_handle) != nullptr; }

// Asked of the manager because the node's own flags do not settle it for a tween inside a
// sequence, where the sequence's state and playhead decide.
bool TweenBase::IsPlaying() const {
    const TweenManager* m = TweenManager::Current();
    return m && m->IsPlaying(_handle);
}

// A tween that was killed on finishing has no node left and reads false here, so a lasting true
// needs auto-kill off.
bool TweenBase::IsComplete() const {
    const TweenNode* n = Node(_handle);
    return n && (n->flags & kComplete);
}

// With a duration of 0.5 and 4 loops this gives 2 seconds, or 0.5 without loops. A negative loop
// count gives infinity, so callers should not feed the result into sums that need a finite number.
float TweenBase::Duration(bool includeLoops) const {
    const TweenNode* n = Node(_handle);
    if (!n) return 0.0f;
    if (!includeLoops) return n->duration;
    return n->cold()->loops < 0 ? std::numeric_limits<float>::infinity() : n->duration * static_cast<float>(n->cold()->loops);
}

// With a duration of 2, a position of 5 and a loopBase of 10, the total is 5 + 10 * 2 = 25, and
// the time inside the current loop is 5 - 2 * 2 = 1.
float TweenBase::Elapsed(bool includeLoops) const {
    const TweenNode* n = Node(_handle);
    if (!n) return 0.0f;
    // loopBase counts whole loops that are no longer part of position, so they have to be added
    // back for the total.
    const float all = n->position + static_cast<float>(n->cold()->loopBase) * n->duration;
    // A zero duration must leave here, since the next step divides by it.
    if (includeLoops || n->duration <= 0.0f) return all;
    const float inLoop = n->position - std::floor(n->position / n->duration) * n->duration;
    // At the very end the remainder is zero: 3 loops of 2 seconds stop at position 6, and 6 - 3 *
    // 2 = 0. A finished tween therefore reports the full loop length instead.
    return (n->flags & kComplete) ? n->duration : inLoop;
}

float TweenBase::Delay() const {
    const TweenNode* n = Node(_handle);
    return n ? n->cold()->delay : 0.0f;
}

// Zero means a dead handle, as SetLoops stores either -1 or a count of at least 1.
int TweenBase::Loops() const {
    const TweenNode* n = Node(_handle);
    return n ? n->cold()->loops : 0;
}

namespace detail {

// There is no kNested test here, so the ease can still be changed after the tween has been placed
// in a sequence.
void SetEase(uint64_t handle, Ease ease) {
    if (TweenNode* n = Node(handle)) n->ease = ease;
}
void SetLoops(uint64_t handle, int loops, LoopType type) {
    if (TweenManager* m = TweenManager::Current()) m->SetLoops(handle, loops, type);
}
void SetDelay(uint64_t handle, float seconds) {
    if (TweenManager* m = TweenManager::Current()) m->SetDelay(handle, seconds);
}
// A nested tween is refused because it lives and dies with its sequence.
void SetAutoKill(uint64_t handle, bool autoKill) {
    TweenNode* n = Node(handle);
    if (!n || (n->flags & kNested)) return;
    n->cold()->autoKill = autoKill;
}
void SetTarget(uint64_t handle, const Object* target) {
    if (TweenManager* m = TweenManager::Current()) m->SetTarget(handle, target);
}
// Stores the slot and generation rather than the pointer, so a destroyed object is not mistaken
// for a newer one in the same slot. A null link is ignored: a call can replace an earlier link but
// not remove it.
void SetLink(uint64_t handle, const Object* link) {
    TweenNode* n = Node(handle);
    if (!n || (n->flags & kNested) || !link) return;
    n->cold()->linkSlot = link->Slot();
    n->cold()->linkGeneration = link->Generation();
    n->flags |= kLinked;
}
// Lets the TweenControls template turn a Transform into its target object while its header only
// forward-declares both types.
const Object* ObjectOf(const Transform& t) { return &t.gameObject(); }
void SetOnStart(uint64_t handle, std::function<void()> fn) {
    if (TweenNode* n = Node(handle)) {
        // The flag mirrors whether a callback is set and must be decided before the move below,
        // after which the state of fn is unspecified.
        if (fn) n->flags |= kHasOnStart;
        else n->flags &= ~kHasOnStart;
        n->cold()->onStart = std::move(fn);
    }
}
void SetOnComplete(uint64_t handle, std::function<void()> fn) {
    // Passing an empty function removes an earlier callback.
    if (TweenNode* n = Node(handle)) n->cold()->onComplete = std::move(fn);
}
void Pause(uint64_t handle) {
    if (TweenManager* m = TweenManager::Current()) m->Pause(handle);
}
void Play(uint64_t handle) {
    if (TweenManager* m = TweenManager::Current()) m->Play(handle);
}
void Restart(uint64_t handle, bool includeDelay) {
    if (TweenManager* m = TweenManager::Current()) m->Restart(handle, includeDelay);
}
void Complete(uint64_t handle, bool withCallback) {
    if (TweenManager* m = TweenManager::Current()) m->Complete(handle, withCallback);
}
void Kill(uint64_t handle, bool complete) {
    TweenManager* m = TweenManager::Current();
    if (!m) return;
    // Completing may already free a tween with auto-kill on; the Kill below then finds nothing and
    // does no harm. An endless tween ignores the completion and is killed where it stands.
    if (complete) m->Complete(handle, false);
    m->Kill(handle);
}

}  // namespace detail

// Takes effect at once, so settings that shape the values, such as SetRelative, have to come
// before it in the chain.
Tween& Tween::From(bool relative) {
    if (TweenManager* m = TweenManager::Current()) m->MakeFrom(_handle, relative);
    return *this;
}

// Ignored once the tween has started or its values are fixed, because the change has then already
// been worked out from the old setting.
Tween& Tween::SetRelative(bool relative) {
    TweenNode* n = Node(_handle);
    if (!n || (n->flags & (kStarted | kValuesFixed))) return *this;
    n->cold()->relative = relative;
    return *this;
}

// Has no such guard, so snapping can be switched while the tween runs.
Tween& Tween::SetSnapping(bool snapping) {
    if (TweenNode* n = Node(_handle)) {
        if (snapping) n->flags |= kSnapping;
        else n->flags &= ~kSnapping;
    }
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Factories

namespace {

// Set is either a std::function or a FloatSink, and SetFloatAccess takes it in whichever form it
// comes. The getter may be empty if the caller fixes the start afterwards, as Tween::Float does.
template <class Set>
Tween MakeFloat(std::function<float()> get, Set&& set, float end, float duration) {
    TweenManager* m = TweenManager::TryGet();
    if (!m) return {};
    const uint64_t h = m->Create(TrackKind::Float, duration, nullptr);
    if (TweenNode* n = m->Find(h)) {
        m->SetFloatAccess(*n, std::move(get), std::forward<Set>(set));
        n->cold()->change = Vector4(end, 0, 0, 0);
    }
    return Tween(h);
}

// Gives a float tween its start without reading a getter: from 10 to 4 stores a start of 10 and a
// change of -6. The kValuesFixed flag also makes later From and SetRelative calls do nothing.
Tween FixStart(Tween t, float from, float to) {
    if (TweenNode* n = Node(t.handle())) {
        n->asFloat.start = from;
        n->asFloat.change = to - from;
        n->flags |= kValuesFixed;
    }
    return t;
}

}  // namespace

Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return MakeFloat(std::move(get), std::move(set), end, duration);
}
Tween Tween::ToFloat(std::function<float()> get, const detail::FloatSink& set, float end, float duration) {
    return MakeFloat(std::move(get), set, end, duration);
}
Tween Tween::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    // The value kinds share one Vector4 for the end, with unused parts set to zero.
    return MakeValue(TrackKind::Vector2, std::move(get), std::move(set), Vector4(end.x, end.y, 0, 0),
                              duration);
}
Tween Tween::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return MakeValue(TrackKind::Vector3, std::move(get), std::move(set), Vector4(end, 0), duration);
}
Tween Tween::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return MakeValue(TrackKind::Color, std::move(get), std::move(set), Vector4(end.r, end.g, end.b, end.a),
                            duration);
}
Tween Tween::Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration) {
    // The alpha sits in the first component here, not in the fourth as in a full colour.
    return MakeValue(TrackKind::Alpha, std::move(get), std::move(set), Vector4(alpha, 0, 0, 0), duration);
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return FixStart(MakeFloat(std::function<float()>(), std::move(onValue), to, duration), from, to);
}
Tween Tween::FloatSink(float from, float to, float duration, const detail::FloatSink& onValue) {
    TweenManager* m = TweenManager::TryGet();
    // CreateFloat receives both ends at once, so neither a getter nor FixStart is needed on this
    // path.
    return m ? Tween(m->CreateFloat(from, to, duration, onValue)) : Tween();
}

Tween Tween::Move(Transform& t, const Vector3& end, float d) { return MakeTransform(TrackKind::Position, t, end, d); }
// The zeros merely fill the axes outside the mask; they are not end values for Y and Z.
Tween Tween::MoveX(Transform& t, float end, float d) { return MakeTransform(TrackKind::Position, t, {end, 0, 0}, d, 1); }
Tween Tween::MoveY(Transform& t, float end, float d) { return MakeTransform(TrackKind::Position, t, {0, end, 0}, d, 2); }
Tween Tween::MoveZ(Transform& t, float end, float d) { return MakeTransform(TrackKind::Position, t, {0, 0, end}, d, 4); }
Tween Tween::LocalMove(Transform& t, const Vector3& end, float d) {
    return MakeTransform(TrackKind::LocalPosition, t, end, d);
}
Tween Tween::LocalMoveX(Transform& t, float end, float d) {
    return MakeTransform(TrackKind::LocalPosition, t, {end, 0, 0}, d, 1);
}
Tween Tween::LocalMoveY(Transform& t, float end, float d) {
    return MakeTransform(TrackKind::LocalPosition, t, {0, end, 0}, d, 2);
}
Tween Tween::LocalMoveZ(Transform& t, float end, float d) {
    return MakeTransform(TrackKind::LocalPosition, t, {0, 0, end}, d, 4);
}

Tween Tween::Rotate(Transform& t, const Vector3& endEuler, float d, RotateMode mode) {
    return MakeRotate(TrackKind::Rotation, t, endEuler, d, mode);
}
Tween Tween::Rotate(Transform& t, const Quaternion& end, float d, RotateMode mode) {
    // A quaternion cannot hold whole extra turns, so an end such as 720 degrees has to go through
    // the Euler overload.
    return MakeRotate(TrackKind::Rotation, t, QuaternionToEuler(end), d, mode);
}
Tween Tween::LocalRotate(Transform& t, const Vector3& endEuler, float d, RotateMode mode) {
    return MakeRotate(TrackKind::LocalRotation, t, endEuler, d, mode);
}
Tween Tween::LocalRotate(Transform& t, const Quaternion& end, float d, RotateMode mode) {
    return MakeRotate(TrackKind::LocalRotation, t, QuaternionToEuler(end), d, mode);
}

Tween Tween::Scale(Transform& t, const Vector3& end, float d) { return MakeTransform(TrackKind::LocalScale, t, end, d); }
Tween Tween::Scale(Transform& t, float end, float d) { return MakeTransform(TrackKind::LocalScale, t, Vector3(end), d); }
Tween Tween::ScaleX(Transform& t, float end, float d) {
    return MakeTransform(TrackKind::LocalScale, t, {end, 0, 0}, d, 1);
}
Tween Tween::ScaleY(Transform& t, float end, float d) {
    return MakeTransform(TrackKind::LocalScale, t, {0, end, 0}, d, 2);
}
Tween Tween::ScaleZ(Transform& t, float end, float d) {
    return MakeTransform(TrackKind::LocalScale, t, {0, 0, end}, d, 4);
}

Tween Tween::PunchPosition(Transform& t, const Vector3& s, float d, int vibrato, float elasticity) {
    // The final false is fadeOut, which has no counterpart among a punch's settings.
    return MakeWaypoints(TrackKind::PunchPosition, t, s, d, vibrato, elasticity, false);
}
Tween Tween::PunchRotation(Transform& t, const Vector3& s, float d, int vibrato, float elasticity) {
    return MakeWaypoints(TrackKind::PunchRotation, t, s, d, vibrato, elasticity, false);
}
Tween Tween::PunchScale(Transform& t, const Vector3& s, float d, int vibrato, float elasticity) {
    return MakeWaypoints(TrackKind::PunchScale, t, s, d, vibrato, elasticity, false);
}
Tween Tween::ShakePosition(Transform& t, float d, const Vector3& s, int vibrato, float randomness, bool fadeOut) {
    // Shakes take duration before strength, whereas MakeWaypoints wants strength first, so the two
    // swap places here.
    return MakeWaypoints(TrackKind::ShakePosition, t, s, d, vibrato, randomness, fadeOut);
}
Tween Tween::ShakeRotation(Transform& t, float d, const Vector3& s, int vibrato, float randomness, bool fadeOut) {
    return MakeWaypoints(TrackKind::ShakeRotation, t, s, d, vibrato, randomness, fadeOut);
}
Tween Tween::ShakeScale(Transform& t, float d, const Vector3& s, int vibrato, float randomness, bool fadeOut) {
    return MakeWaypoints(TrackKind::ShakeScale, t, s, d, vibrato, randomness, fadeOut);
}
Tween Tween::ShakeScale(Transform& t, float d, float s, int vibrato, float randomness, bool fadeOut) {
    return MakeWaypoints(TrackKind::ShakeScale, t, Vector3(s), d, vibrato, randomness, fadeOut);
}

Tween Tween::Jump(Transform& t, const Vector3& end, float power, int jumps, float d) {
    return MakeJump(TrackKind::Jump, t, end, power, jumps, d);
}
Tween Tween::LocalJump(Transform& t, const Vector3& end, float power, int jumps, float d) {
    return MakeJump(TrackKind::LocalJump, t, end, power, jumps, d);
}

// The offset is stored where other tweens keep their end; the track kind is what marks it as a
// change to add.
Tween Tween::BlendableMoveBy(Transform& t, const Vector3& by, float d) { return MakeTransform(TrackKind::MoveBy, t, by, d); }
Tween Tween::BlendableLocalMoveBy(Transform& t, const Vector3& by, float d) {
    return MakeTransform(TrackKind::LocalMoveBy, t, by, d);
}
Tween Tween::BlendableRotateBy(Transform& t, const Vector3& by, float d) {
    return MakeTransform(TrackKind::RotateBy, t, by, d);
}
Tween Tween::BlendableLocalRotateBy(Transform& t, const Vector3& by, float d) {
    return MakeTransform(TrackKind::LocalRotateBy, t, by, d);
}
Tween Tween::BlendableScaleBy(Transform& t, const Vector3& by, float d) {
    return MakeTransform(TrackKind::ScaleBy, t, by, d);
}

// ---------------------------------------------------------------------------------------------
// Target queries

int Tween::KillAll(const Object& target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillAll(target) : 0;
}
// Transform tweens are registered under their GameObject, so the Transform overloads search by
// that object.
int Tween::KillAll(const Transform& target) { return KillAll(TargetOf(target)); }
int Tween::CompleteAll(const Object& target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->CompleteAll(target) : 0;
}
int Tween::CompleteAll(const Transform& target) { return CompleteAll(TargetOf(target)); }
bool Tween::IsTweening(const Object& target) {
    const TweenManager* m = TweenManager::Current();
    return m && m->IsTweening(target);
}
bool Tween::IsTweening(const Transform& target) { return IsTweening(TargetOf(target)); }
bool Tween::IsPlayingOn(const Object& target) {
    const TweenManager* m = TweenManager::Current();
    return m && m->IsPlayingOn(target);
}
// Needs no living manager. The result is compared with the serial numbers of tweens, so it is
// meaningful only as an argument to TakeBackMadeAfter.
uint64_t Tween::Mark() { return TweenManager::Mark(); }
int Tween::TakeBackMadeAfter(uint64_t mark, const std::function<bool(const Object&)>& accept) {
    TweenManager* m = TweenManager::Current();
    return m ? m->TakeBackMadeAfter(mark, accept) : 0;
}
void Tween::KillEverything() {
    if (TweenManager* m = TweenManager::Current()) m->KillEverything();
}

}  // namespace mt
