#pragma once
// A tween: one property animated from its value at the start to an end value over a duration.
//
//   Tween::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([this] { Land(); });
//   Tween::Scale(dice, 0.0112f, 0.5f).SetLoops(5000, LoopType::Yoyo);
//   Tween::PunchRotation(transform, {0, 60, 0}, 1.0f, 4, 1.0f);
//   Tween::To([this] { return _weight; }, [this](float w) { _weight = w; }, 100.0f, 0.5f).SetTarget(*this);
//
// A tween plays at once (pause it to hold it) and updates once a frame in the engine's tween
// stage, with game time. Its start value is read when it first starts, after its delay, and kept
// for restarts, so a restart replays the same motion. The ease is OutQuad unless set; jumps run
// on a linear clock. Transform tweens target their GameObject; they stop (killed, no callbacks)
// once it is destroyed.
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/FloatSink.h"
#include "platform/tween/TweenControls.h"

namespace mt {

class Object;
class Transform;
class MeshRenderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
class TextMesh;
class ParticleSystem;
class RectTransform;
namespace ui {
class Graphic;
}  // namespace ui

class Tween : public TweenControls<Tween> {
public:
    using TweenControls::TweenControls;

    // Settings only tweens have.
    // Makes it a from-tween: the property jumps to the given value now and animates back to the
    // value it had (relative: the given value is an offset from the current one).
    Tween& From(bool relative = false);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Positions and values are rounded to whole numbers.
    Tween& SetSnapping(bool snapping = true);

    // Values through a getter and a setter. Float setters that hold no more than two pointers are
    // called directly, without a std::function.
    template <class Get, class Set>
        requires std::is_invocable_r_v<float, Get&> && std::is_invocable_v<Set&, float>
    static Tween To(Get&& get, Set&& set, float end, float duration) {
        using S = std::decay_t<Set>;
        if constexpr (detail::FloatSink::Fits<S>)
            return ToFloat(std::function<float()>(std::forward<Get>(get)), detail::FloatSink::Inline(S(set)), end, duration);
        else
            return To(std::function<float()>(std::forward<Get>(get)), std::function<void(float)>(std::forward<Set>(set)),
                      end, duration);
    }
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // Only the alpha of a colour; the colour's other channels are read fresh each update.
    static Tween Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);
    // A float from a given start, handed to onValue each update (also a plain timer).
    template <class F>
        requires std::is_invocable_v<F&, float>
    static Tween Float(float from, float to, float duration, F&& onValue) {
        using S = std::decay_t<F>;
        if constexpr (detail::FloatSink::Fits<S>)
            return FloatSink(from, to, duration, detail::FloatSink::Inline(S(onValue)));
        else
            return Float(from, to, duration, std::function<void(float)>(std::forward<F>(onValue)));
    }
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

    // Transforms. World space unless Local; scale is always the local scale.
    static Tween Move(Transform& t, const Vector3& end, float duration);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween MoveZ(Transform& t, float end, float duration);
    static Tween LocalMove(Transform& t, const Vector3& end, float duration);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    static Tween LocalMoveZ(Transform& t, float end, float duration);
    // End rotation in Euler degrees (or as a quaternion, read back as Euler degrees).
    static Tween Rotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform& t, const Quaternion& end, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, const Quaternion& end, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Scale(Transform& t, const Vector3& end, float duration);
    static Tween Scale(Transform& t, float end, float duration);
    static Tween ScaleX(Transform& t, float end, float duration);
    static Tween ScaleY(Transform& t, float end, float duration);
    static Tween ScaleZ(Transform& t, float end, float duration);

    // Punches swing out by `strength`, then back and forth about the start (`vibrato` swings a
    // second, each side scaled by `elasticity` from 0 to 1) and end exactly where they began.
    // They act on the local position, local Euler angles and local scale.
    static Tween PunchPosition(Transform& t, const Vector3& strength, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchRotation(Transform& t, const Vector3& strength, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& t, const Vector3& strength, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    // Shakes jump between random points within `strength` of the start (`vibrato` a second;
    // each turned up to `randomness` degrees off the opposite side of the last), shrinking to
    // nothing when fading out, and end where they began.
    static Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                            bool fadeOut = true);
    // Hops to `end` along `jumps` arcs (fewer than 1 counts as 1), each rising `power` above the
    // straight line.
    static Tween Jump(Transform& t, const Vector3& end, float power, int jumps, float duration);
    static Tween LocalJump(Transform& t, const Vector3& end, float power, int jumps, float duration);
    // Relative and blendable: each adds its own change, so several on one transform add up.
    static Tween BlendableMoveBy(Transform& t, const Vector3& by, float duration);
    static Tween BlendableLocalMoveBy(Transform& t, const Vector3& by, float duration);
    // Turns by `by` degrees, every degree of it (a 360 turns once round): Y about the parent's up
    // axis (the world's for BlendableRotateBy), X and Z about the transform's own axes. Each
    // frame adds the turn since the last, so repeated plays keep turning the same way and several
    // on one transform add up.
    static Tween BlendableRotateBy(Transform& t, const Vector3& by, float duration);
    static Tween BlendableLocalRotateBy(Transform& t, const Vector3& by, float duration);
    static Tween BlendableScaleBy(Transform& t, const Vector3& by, float duration);

    // Render and interface properties; each targets its component, so it stops with it.
    // A mesh renderer's colour is that of its own material copy in the slot.
    static Tween ColorTo(MeshRenderer& r, const Color& end, float duration, size_t materialIndex = 0);
    static Tween Fade(MeshRenderer& r, float alpha, float duration, size_t materialIndex = 0);
    static Tween ColorTo(SpriteRenderer& r, const Color& end, float duration);
    static Tween Fade(SpriteRenderer& r, float alpha, float duration);
    static Tween ColorTo(TextMesh& r, const Color& end, float duration);
    static Tween Fade(TextMesh& r, float alpha, float duration);
    // Interface images and texts.
    static Tween ColorTo(ui::Graphic& g, const Color& end, float duration);
    static Tween Fade(ui::Graphic& g, float alpha, float duration);
    static Tween AnchorPos(RectTransform& rt, const Vector2& end, float duration);
    // Weight of one blend shape, from its value at the start.
    static Tween BlendShapeWeight(SkinnedMeshRenderer& r, int index, float end, float duration);
    // A particle effect's emission rate over time and its (constant) start lifetime.
    static Tween EmissionRate(ParticleSystem& p, float end, float duration);
    static Tween StartLifetime(ParticleSystem& p, float end, float duration);

    // Queries on stand-alone tweens and sequences (not those inside a sequence) by target.
    static int KillAll(const Object& target);
    static int KillAll(const Transform& target);
    // Jumps them to their end without on-complete callbacks; endless ones are left alone.
    static int CompleteAll(const Object& target);
    static int CompleteAll(const Transform& target);
    // Whether any is alive on the target: playing, paused, or finished and kept.
    static bool IsTweening(const Object& target);
    static bool IsTweening(const Transform& target);
    // Whether one is playing on the target now (not paused, not finished).
    static bool IsPlayingOn(const Object& target);
    // A mark of the tweens made so far, and taking back those made after it on targets the
    // filter accepts (newest first, each back to its start, then killed): to put objects back
    // to a moment, stopping only what started since.
    static uint64_t Mark();
    static int TakeBackMadeAfter(uint64_t mark, const std::function<bool(const Object&)>& accept);
    static void KillEverything();

private:
    static Tween ToFloat(std::function<float()> get, const detail::FloatSink& set, float end, float duration);
    static Tween FloatSink(float from, float to, float duration, const detail::FloatSink& onValue);
};

}  // namespace mt
