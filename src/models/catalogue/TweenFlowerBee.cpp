/*
 * Builds the bee's two flights: a first start that shows it and hops it from waypoint to waypoint,
 * and a last start that turns it, flies it through an end pose to a final point and hides it.
 * Positions and rotations of the targets are read while building.
 */
#include "models/catalogue/TweenFlowerBee.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenFlowerBee::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_beeAtFlower", &TweenFlowerBee::_beeAtFlower),
        ModelField::NodeList("_beeTransformsFirstAnimation", &TweenFlowerBee::_beeTransformsFirstAnimation, 2),
        ModelField::Pose("_finalBeeTransformOfLastStartAnimation", &TweenFlowerBee::_finalBeeTransformOfLastStartAnimation),
        ModelField::Node("_finalBeeRotation1", &TweenFlowerBee::_finalBeeRotation1),
        ModelField::Node("_finalBeePosition1", &TweenFlowerBee::_finalBeePosition1),
    });
}

void TweenFlowerBee::InitializeSequenceStartFirst() {
    mt::GameObject* bee = _beeAtFlower.Get();
    if (!bee) return;
    // The bee is looked up again when the callback runs, so a reference that is empty by then is
    // skipped.
    _sequenceStartFirstAnimation.AppendCallback([this] {
        if (mt::GameObject* b = _beeAtFlower.Get()) b->SetActive(true);
    });
    // Each waypoint adds a pause of 0.25 s and a hop of 0.5 s, so two take 1.5 s. With an empty
    // list the bee is still shown.
    for (size_t i = 0; i < 2 && i < _beeTransformsFirstAnimation.size(); ++i) {
        mt::GameObject* waypoint = _beeTransformsFirstAnimation[i].Get();
        // An empty first entry ends the list, even if the second is set.
        if (!waypoint) break;
        _sequenceStartFirstAnimation.AppendInterval(0.25f)
            .Append(mt::Tween::Jump(bee->transform(), waypoint->transform().position(), 0.5f, 0, 0.5f))
            .Join(mt::Tween::Rotate(bee->transform(), waypoint->transform().eulerAngles(), 0.5f));
    }
}

void TweenFlowerBee::InitializeSequenceStartLast() {
    mt::GameObject* bee = _beeAtFlower.Get();
    mt::GameObject* turn = _finalBeeRotation1.Get();
    mt::GameObject* away = _finalBeePosition1.Get();
    if (!bee || !turn || !away) return;
    // Used three times in a row, for move, turn and move: with the 0.1 s turn before them, a value
    // of 1 gives 3.1 s.
    const float d2 = _durationSecondStartBase;
    _sequenceStartLastAnimation.Append(mt::Tween::Rotate(bee->transform(), turn->transform().eulerAngles(), 0.1f))
        .Append(mt::Tween::Move(bee->transform(), _finalBeeTransformOfLastStartAnimation.position, d2))
        .Append(mt::Tween::Rotate(bee->transform(), _finalBeeTransformOfLastStartAnimation.rotation, d2))
        .Append(mt::Tween::Move(bee->transform(), away->transform().position(), d2))
        .AppendCallback([this] {
            if (mt::GameObject* b = _beeAtFlower.Get()) b->SetActive(false);
        });
}
