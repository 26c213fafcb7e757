/*
 * Raises the water inside the pot at the first start, then at the last start moves the pot to its
 * pose, tilts it while the water sinks, and returns it. InitializeAllGlobalVariables records the
 * resting values that the last sequence is built from, so it must run before
 * InitializeSequenceStartLast. The particle effect starts from that sequence but is stopped by a
 * separate routine.
 */
#include "models/catalogue/TweenWateringPot.h"

#include "models/ModelHolderManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenWateringPot::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_waterTransfrom", &TweenWateringPot::_waterTransfrom),
        ModelField::Pose("_finalTransformOfLastStartAnimation", &TweenWateringPot::_finalTransformOfLastStartAnimation),
        ModelField::Float("_positionOfWaterY", &TweenWateringPot::_positionOfWaterY, -100.0f, 100.0f),
        ModelField::Float("_finalStartLastAngle", &TweenWateringPot::_finalStartLastAngle, -360.0f, 360.0f),
        ModelField::Float("_durationOfWaterParticle", &TweenWateringPot::_durationOfWaterParticle, 0.0f, 60.0f),
    });
}

void TweenWateringPot::InitializeAllGlobalVariables() {
    _originalPostion = transform().position();
    // Must be read before the first start moves the water, as this is the level the pouring brings
    // it back to.
    if (mt::GameObject* water = _waterTransfrom.Get()) _orginalLocalWaterPositionY = water->transform().localPosition().y;
    _finalStartLastRotation = _finalTransformOfLastStartAnimation.rotation;
    // Only Z differs from the end pose: a rotation of (0, 90, 0) with an angle of -30 gives (0,
    // 90, -30).
    _finalStartLastRotation.z = _finalStartLastAngle;
}

void TweenWateringPot::InitializeSequenceStartFirst() {
    if (mt::GameObject* water = _waterTransfrom.Get())
        _sequenceStartFirstAnimation.Append(mt::Tween::LocalMoveY(water->transform(), _positionOfWaterY, _durationFirstStartBase));
}

void TweenWateringPot::InitializeSequenceStartLast() {
    mt::GameObject* water = _waterTransfrom.Get();
    if (!water) return;
    // One sixth of the whole: the approach takes a, the pour 3a, straightening a and the return a.
    // With a base of 1.2 s, a is 0.2 s. The tilt is over after its first a, and the pot then holds
    // it until the water's 3a have passed.
    const float a = _durationSecondStartBase * 0.16666667f;
    mt::Sequence& s = _sequenceStartLastAnimation;
    s.Append(mt::Tween::Move(transform(), _finalTransformOfLastStartAnimation.position, a))
        .Join(mt::Tween::Rotate(transform(), _finalTransformOfLastStartAnimation.rotation, a))
        .AppendCallback([this] {
            if (ModelHolderManager* holder = _modelHolderManager.Get()) holder->PlayParticleEffect();
            // Its own clock: the water may run on after the can is back.
            StartCoroutine(WaitandStopParticle());
        })
        .Append(mt::Tween::Rotate(transform(), _finalStartLastRotation, a))
        .Join(mt::Tween::LocalMoveY(water->transform(), _orginalLocalWaterPositionY, 3 * a))
        .Append(mt::Tween::Rotate(transform(), _finalTransformOfLastStartAnimation.rotation, a))
        .Append(mt::Tween::Move(transform(), _originalPostion, a))
        .Join(mt::Tween::Rotate(transform(), _orginalRotation, a));
}

mt::Routine TweenWateringPot::WaitandStopParticle() {
    // Counted from the pot's arrival. The holder is fetched after the wait, not before it.
    co_await mt::WaitForSeconds(_durationOfWaterParticle);
    if (ModelHolderManager* holder = _modelHolderManager.Get()) holder->StopParticleEffect();
}
