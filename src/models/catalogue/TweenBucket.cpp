/*
 * Rocks the bucket about two pivots, one after the other, while its water slops, and lowers the
 * water in the last start. The rocking tweens work in absolute angles; RotateAtPointPerTweenUpdate
 * turns the bucket by the difference from the angle last reached. That angle and the current pivot
 * are shared by the touch and the rewind, so a rewind can pick up a half-finished rock. The
 * water's built pose has to be read before the sequences are built, as their end values are worked
 * out from it.
 */
#include "models/catalogue/TweenBucket.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenBucket::Fields() {
    return ModelField::ForModel({
        ModelField::Pose("_transformOfFirstPointToRotateAround", &TweenBucket::_transformOfFirstPointToRotateAround),
        ModelField::Pose("_transformOfSecondPointToRotateAround", &TweenBucket::_transformOfSecondPointToRotateAround),
        ModelField::Node("_waterTransfrom", &TweenBucket::_waterTransfrom),
        ModelField::Float("_rotationAngle", &TweenBucket::_rotationAngle, -180.0f, 180.0f),
        ModelField::EaseName("_easeFirst", &TweenBucket::_easeFirst),
        ModelField::EaseName("_easeSecond", &TweenBucket::_easeSecond),
        ModelField::Float("_yPositionOfWater", &TweenBucket::_yPositionOfWater, -100.0f, 100.0f),
    });
}

// Takes the bucket's present pose as angle 0, so it must stand at rest when this runs.
void TweenBucket::InitializeAllGlobalVariables() {
    _initialAngle = 0;
    _anglePreviousUpdate = 0;
    if (mt::GameObject* water = _waterTransfrom.Get()) {
        _originalWaterPostion = water->transform().localPosition();
        _orginalWaterRotation = water->transform().localEulerAngles();
        _originalWaterScale = water->transform().localScale();
    }
    // Gives the rewind a pivot even when no touch has chosen one yet.
    _positionOfPointCurrentlyRotatingAt = _transformOfFirstPointToRotateAround.position;
}

// The angle tween runs 0 to 1 and blends from the angle read as it starts: a restart reads it
// again, so a second rewind begins where the bucket stands, not where the first one began. A
// restarting sequence also sets its tweens back to their start (progress 0) before playing;
// that moment turns nothing, so the bucket never jumps.
mt::Tween TweenBucket::SetTweenToRotateAroundAPoint(float finalAngle, float duration, mt::Ease ease) {
    // The lambdas keep an index, not a reference: a later push_back can move the vector's storage
    // and leave a reference dangling.
    const size_t slot = _rockFrom.size();
    _rockFrom.push_back(0.0f);
    return mt::Tween::Float(0.0f, 1.0f, duration,
                            [this, slot, finalAngle](float progress) {
                                if (progress == 0.0f) return;
                                // With a start angle of 30 and finalAngle 0, a progress of 0.25
                                // gives 22.5 degrees.
                                const float from = _rockFrom[slot];
                                RotateAtPointPerTweenUpdate(from + (finalAngle - from) * progress);
                            })
        .SetEase(ease)
        .SetLink(gameObject())
        .OnStart([this, slot] { _rockFrom[slot] = _anglePreviousUpdate; });
}

// Takes the angle to stand at, not the amount to turn: after 10, a call with 12 turns by 2. Any
// other turn about the pivot would have to update _anglePreviousUpdate too, or the way back to 0
// would miss the rest pose.
void TweenBucket::RotateAtPointPerTweenUpdate(float angleCurrentUpdate) {
    transform().RotateAround(_positionOfPointCurrentlyRotatingAt, {0, 0, 1}, angleCurrentUpdate - _anglePreviousUpdate);
    _anglePreviousUpdate = angleCurrentUpdate;
}

void TweenBucket::JoinTweensForWaterTransform(float duration, mt::Ease ease, const mt::Vector3& endValueOfPosition,
                                              const mt::Vector3& endValueOfRotation, const mt::Vector3& endValueOfScale,
                                              bool isScaleChange, mt::Sequence& sequence) {
    mt::GameObject* water = _waterTransfrom.Get();
    // Without water nothing is joined, and the bucket rocks alone.
    if (!water) return;
    mt::Transform& t = water->transform();
    sequence.Join(mt::Tween::LocalMove(t, endValueOfPosition, duration).SetEase(ease))
        .Join(mt::Tween::LocalRotate(t, endValueOfRotation, duration).SetEase(ease));
    if (isScaleChange) sequence.Join(mt::Tween::Scale(t, endValueOfScale, duration).SetEase(ease));
}

// The touch's slop of the water, as offsets from where the water was built, laid over wherever the
// water is when the bucket is touched (after its last start the water has sunk: it slops there).
void TweenBucket::JoinWaterSlop(float duration, mt::Ease ease, const mt::Vector3& position, const mt::Vector3& rotation,
                                const mt::Vector3& scale, bool isScaleChange, mt::Sequence& sequence) {
    mt::GameObject* water = _waterTransfrom.Get();
    if (!water) return;
    // Brings each angle difference within half a turn of 0. A target of -24.416 against a built
    // angle of 350 differs by -374.416, which becomes -14.416.
    auto wrapped = [](mt::Vector3 d) {
        for (int i = 0; i < 3; ++i) d[i] = std::remainder(d[i], 360.0f);
        return d;
    };
    mt::Transform& t = TouchLayer(*water);
    sequence.Join(mt::Tween::LocalMove(t, position - _originalWaterPostion, duration).SetEase(ease))
        .Join(mt::Tween::LocalRotate(t, wrapped(rotation - _orginalWaterRotation), duration).SetEase(ease));
    // Adding 1 makes the built scale come out as 1, which changes nothing, just as an offset of 0
    // does for position and rotation.
    if (isScaleChange) sequence.Join(mt::Tween::Scale(t, scale - _originalWaterScale + mt::Vector3(1), duration).SetEase(ease));
}

void TweenBucket::InitializeSequenceMouseDown() {
    // Five equal parts: one each for out, back and out the other way, two for the last return.
    // With _rotationAngle at 30 the angle goes 0, 30, 0, -30, 0.
    const float a = _durationMouseDownBase / 5.0f;
    mt::Sequence& s = _sequenceMouseDownBase;
    s.AppendCallback([this] { _positionOfPointCurrentlyRotatingAt = _transformOfFirstPointToRotateAround.position; });
    s.Append(SetTweenToRotateAroundAPoint(_rotationAngle, a, _easeFirst));
    // The empty scale is ignored, since the flag after it is false.
    JoinWaterSlop(a, _easeFirst, {-0.067f, -0.002f, 0.002f}, {0, 0, -24.416f}, {}, false, s);
    s.Append(SetTweenToRotateAroundAPoint(_initialAngle, a, _easeFirst));
    JoinWaterSlop(a, _easeFirst, _originalWaterPostion, _orginalWaterRotation, _originalWaterScale, true, s);
    // The pivot changes while the angle is back at 0. Changed in mid-tilt, the bucket would turn
    // back about a different point from the one it tilted about and end up displaced.
    s.AppendCallback([this] { _positionOfPointCurrentlyRotatingAt = _transformOfSecondPointToRotateAround.position; });
    s.Append(SetTweenToRotateAroundAPoint(-_rotationAngle, a, _easeFirst));
    JoinWaterSlop(a, _easeFirst, {0.043f, 0.016f, 0.003f}, {0, 0, 24.822f}, {}, false, s);
    s.Append(SetTweenToRotateAroundAPoint(_initialAngle, 2 * a, _easeSecond));
    JoinWaterSlop(2 * a, _easeSecond, _originalWaterPostion, _orginalWaterRotation, _originalWaterScale, true, s);
}

void TweenBucket::InitializeSequenceMouseDownRewind() {
    // About whichever pivot is current when it plays.
    mt::Sequence& s = _sequenceMouseDownRewindBase;
    s.Append(SetTweenToRotateAroundAPoint(_initialAngle, _durationRewindBase, _easeSecond));
    JoinTweensForWaterTransform(_durationRewindBase, _easeSecond, _originalWaterPostion, _orginalWaterRotation,
                                _originalWaterScale, true, s);
}

void TweenBucket::InitializeSequenceStartLast() {
    mt::GameObject* water = _waterTransfrom.Get();
    if (!water) return;
    // The join runs the flattening over the same time as the sinking; x and z of the position stay
    // as they are.
    _sequenceStartLastAnimation.Append(mt::Tween::LocalMoveY(water->transform(), _yPositionOfWater, _durationSecondStartBase))
        .Join(mt::Tween::Scale(water->transform(), _scaleOfWater, _durationSecondStartBase));
}
