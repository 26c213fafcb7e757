/*
 * Builds a first sequence that bakes a bowl of batter in an oven and a last one that takes the
 * bowl to its end pose and hides it. The steps run strictly one after another, so the order of the
 * appends is the order of the scene. The callbacks look their objects up again when they run, and
 * skip those that are not there.
 */
#include "models/catalogue/TweenOven.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenOven::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_bowlAtOven", &TweenOven::_bowlAtOven),
        ModelField::Node("_ovenDoor", &TweenOven::_ovenDoor),
        ModelField::Node("_milkOil", &TweenOven::_milkOil),
        ModelField::Node("_cake", &TweenOven::_cake),
        ModelField::Particle("_smokeParticle", &TweenOven::_smokeParticle),
        ModelField::Node("_firstAnimationBowl1", &TweenOven::_firstAnimationBowl1),
        ModelField::Node("_firstAnimationBowl2", &TweenOven::_firstAnimationBowl2),
        ModelField::Pose("_finalBowlTransformOfLastStartAnimation", &TweenOven::_finalBowlTransformOfLastStartAnimation),
    });
}

// 1.75 s. The door opens (-100), closes (+100) and opens again, so it is left open.
void TweenOven::InitializeSequenceStartFirst() {
    mt::GameObject* bowl = _bowlAtOven.Get();
    mt::GameObject* door = _ovenDoor.Get();
    mt::GameObject* inside = _firstAnimationBowl1.Get();
    mt::GameObject* outside = _firstAnimationBowl2.Get();
    // Smoke, batter and cake are not required: they are tested where they are used, and the scene
    // plays without them.
    if (!bowl || !door || !inside || !outside) return;
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([this] {
        if (mt::GameObject* b = _bowlAtOven.Get()) b->SetActive(true);
    });
    // The turns are relative to the door's angle at the time, so they add up: -100 + 100 - 100
    // leaves it 100 degrees from where it began.
    s.Append(mt::Tween::BlendableLocalRotateBy(door->transform(), {0, -100, 0}, 0.25f));
    s.Append(mt::Tween::Move(bowl->transform(), inside->transform().position(), 0.25f));
    s.Append(mt::Tween::BlendableLocalRotateBy(door->transform(), {0, 100, 0}, 0.25f));
    // The whole model shakes, along x alone. The bowl's two target positions were read while
    // building, so the shake does not shift them.
    s.Append(mt::Tween::ShakePosition(transform(), 0.5f, {0.3f, 0, 0}, 10, 0.0f, true));
    // The swap from batter to cake belongs here, after the door has closed and before it opens
    // again, so that it happens out of sight.
    s.AppendCallback([this] {
        if (mt::ParticleSystem* smoke = _smokeParticle.Get()) smoke->Play();
        if (mt::GameObject* batter = _milkOil.Get()) batter->SetActive(false);
        if (mt::GameObject* cake = _cake.Get()) cake->SetActive(true);
    });
    s.Append(mt::Tween::BlendableLocalRotateBy(door->transform(), {0, -100, 0}, 0.25f));
    s.Append(mt::Tween::Move(bowl->transform(), outside->transform().position(), 0.25f));
}

void TweenOven::InitializeSequenceStartLast() {
    mt::GameObject* bowl = _bowlAtOven.Get();
    if (!bowl) return;
    // The bowl is hidden in a callback after the joined move and turn, so it stays in view for the
    // whole way.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(bowl->transform(), _finalBowlTransformOfLastStartAnimation.position, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(bowl->transform(), _finalBowlTransformOfLastStartAnimation.rotation, _durationSecondStartBase))
        .AppendCallback([this] {
            if (mt::GameObject* b = _bowlAtOven.Get()) b->SetActive(false);
        });
}
