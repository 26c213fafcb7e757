/*
 * Plays a fixed timeline for the first start, in which egg, bottles and liquids are moved between
 * marker objects, and a single jump of the bowl for the last. Callbacks between the tweens change
 * what tweens cannot: visibility, parents, particles and the egg's physics body. Marker poses are
 * read while the sequence is built, and the bottles' way back uses the poses held in their own
 * fields. The order of the steps matters, since each callback prepares the tween after it or ends
 * the one before.
 */
#include "models/catalogue/TweenWoodenBoard.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenWoodenBoard::Fields() {
    using B = TweenWoodenBoard;
    return ModelField::ForModel({
        ModelField::Node("_eggAtWood", &B::_eggAtWood),
        ModelField::Node("_eggSheell1", &B::_eggSheell1),
        ModelField::Node("_eggSheell2", &B::_eggSheell2),
        ModelField::Node("_eggLiquid", &B::_eggLiquid),
        ModelField::Node("_eggLiquidOnBowl", &B::_eggLiquidOnBowl),
        ModelField::Node("_milkOilLiquidOnBowl", &B::_milkOilLiquidOnBowl),
        ModelField::Pose("_milk", &B::_milk),
        ModelField::Pose("_oil", &B::_oil),
        ModelField::Node("_oilCap", &B::_oilCap),
        ModelField::Node("_bowl", &B::_bowl),
        ModelField::Particle("_milkPour", &B::_milkPour),
        ModelField::Particle("_oilPour", &B::_oilPour),
        ModelField::Node("_firstAnimationEggLiquid1", &B::_firstAnimationEggLiquid1),
        ModelField::Node("_firstAnimationEggLiquid2", &B::_firstAnimationEggLiquid2),
        ModelField::Node("_firstAnimationMilk1", &B::_firstAnimationMilk1),
        ModelField::Node("_firstAnimationOil1", &B::_firstAnimationOil1),
        ModelField::Node("_firstAnimationMilk2", &B::_firstAnimationMilk2),
        ModelField::Node("_firstAnimationOil2", &B::_firstAnimationOil2),
        ModelField::Node("_firstAnimationMilkOilLiquid", &B::_firstAnimationMilkOilLiquid),
        ModelField::Pose("_finalBowlTransformOfLastStartAnimation", &B::_finalBowlTransformOfLastStartAnimation),
    });
}

namespace {
// A missing marker gives zero, so a tween aimed at it goes to the world origin; the markers are
// not among the nodes the first start checks for.
mt::Vector3 PositionOf(const mt::Ref<mt::GameObject>& o) { return o ? o->transform().position() : mt::Vector3(0); }
mt::Vector3 RotationOf(const mt::Ref<mt::GameObject>& o) { return o ? o->transform().eulerAngles() : mt::Vector3(0); }
}  // namespace

// 1.625 s: the egg cracks and falls into the bowl (0.375 s), the bottles come over the bowl and
// tip (0.5 s), pour (0.5 s) and go back (0.25 s).
void TweenWoodenBoard::InitializeSequenceStartFirst() {
    mt::GameObject* shell1 = _eggSheell1.Get();
    mt::GameObject* shell2 = _eggSheell2.Get();
    mt::GameObject* egg = _eggLiquid.Get();
    mt::GameObject* eggOnBowl = _eggLiquidOnBowl.Get();
    mt::GameObject* mix = _milkOilLiquidOnBowl.Get();
    mt::GameObject* milk = _milk.Get();
    mt::GameObject* oil = _oil.Get();
    mt::GameObject* cap = _oilCap.Get();
    // These are the nodes the tweens work on. The whole egg and the two pours are used only in
    // callbacks that check for themselves, so the sequence still plays without them.
    if (!shell1 || !shell2 || !egg || !eggOnBowl || !mix || !milk || !oil || !cap) return;
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([this] {
        if (mt::GameObject* e = _eggAtWood.Get()) e->SetActive(true);
    });
    // The shells turn 30 degrees in opposite directions, which opens the egg by 60 degrees in
    // 0.125 s.
    s.Append(mt::Tween::BlendableRotateBy(shell1->transform(), {0, 0, -30}, 0.125f));
    s.Join(mt::Tween::BlendableRotateBy(shell2->transform(), {0, 0, 30}, 0.125f));
    s.AppendCallback([this] {
        // Hung on the board with its place in the world kept, before ThrowAwayEgg runs, so that
        // movement of its former parent no longer carries it.
        if (mt::GameObject* e = _eggLiquid.Get()) e->transform().SetParent(&transform(), true);
    });
    // The fall has two legs of 0.125 s, with the shell thrown away and the liquid hidden between
    // them, at 0.25 s.
    s.Append(mt::Tween::Move(egg->transform(), PositionOf(_firstAnimationEggLiquid1), 0.125f).SetEase(mt::Ease::Linear));
    s.AppendCallback([this] { ThrowAwayEgg(); });
    s.AppendCallback([this] {
        if (mt::GameObject* e = _eggLiquid.Get()) e->SetActive(false);
    });
    // The falling egg moves on unseen while the egg in the bowl spreads.
    s.Append(mt::Tween::Move(egg->transform(), PositionOf(_firstAnimationEggLiquid2), 0.125f).SetEase(mt::Ease::Linear));
    // Y is left at 0, so the egg spreads without growing thicker.
    s.Join(mt::Tween::BlendableScaleBy(eggOnBowl->transform(), {1, 0, 1}, 0.125f));
    // At 0.375 s the bottles move up to the model's own parent, keeping their place in the world,
    // so they no longer follow the board.
    s.AppendCallback([this] {
        mt::Transform* up = transform().parent();
        if (mt::GameObject* m = _milk.Get()) m->transform().SetParent(up, true);
        if (mt::GameObject* o = _oil.Get()) o->transform().SetParent(up, true);
    });
    // Both bottles travel and turn together, and the cap opens in the same 0.25 s, before any
    // tipping.
    s.Append(mt::Tween::Move(milk->transform(), PositionOf(_firstAnimationMilk1), 0.25f));
    s.Join(mt::Tween::Rotate(milk->transform(), RotationOf(_firstAnimationMilk1), 0.25f));
    s.Join(mt::Tween::Move(oil->transform(), PositionOf(_firstAnimationOil1), 0.25f));
    s.Join(mt::Tween::Rotate(oil->transform(), RotationOf(_firstAnimationOil1), 0.25f));
    s.Join(mt::Tween::BlendableLocalRotateBy(cap->transform(), {0, 0, -90}, 0.25f));
    // Only the rotation of the second markers is used; the bottles tip where they stand.
    s.Append(mt::Tween::Rotate(milk->transform(), RotationOf(_firstAnimationMilk2), 0.25f));
    s.Join(mt::Tween::Rotate(oil->transform(), RotationOf(_firstAnimationOil2), 0.25f));
    s.AppendCallback([this] {
        if (mt::ParticleSystem* p = _milkPour.Get()) p->Play();
        if (mt::ParticleSystem* p = _oilPour.Get()) p->Play();
    });
    // This move also sets how long the pouring lasts, from 0.875 s to 1.375 s, because the stop
    // callback follows it. The easing makes the liquid rise slowly at first.
    s.Append(mt::Tween::Move(mix->transform(), PositionOf(_firstAnimationMilkOilLiquid), 0.5f).SetEase(mt::Ease::InQuad));
    s.AppendCallback([this] {
        if (mt::ParticleSystem* p = _milkPour.Get()) p->Stop();
        if (mt::ParticleSystem* p = _oilPour.Get()) p->Stop();
    });
    // The return goes to the poses in the bottles' fields, in world space, so the change of parent
    // does not matter.
    s.Append(mt::Tween::Move(milk->transform(), _milk.position, 0.25f));
    s.Join(mt::Tween::Rotate(milk->transform(), _milk.rotation, 0.25f));
    s.Join(mt::Tween::Move(oil->transform(), _oil.position, 0.25f));
    s.Join(mt::Tween::Rotate(oil->transform(), _oil.rotation, 0.25f));
}

void TweenWoodenBoard::InitializeSequenceStartLast() {
    mt::GameObject* bowl = _bowl.Get();
    if (!bowl) return;
    // Only the position of the end pose is used; the bowl is not turned.
    _sequenceStartLastAnimation.Append(mt::Tween::Jump(bowl->transform(), _finalBowlTransformOfLastStartAnimation.position, 1.0f, 0, _durationSecondStartBase))
        .AppendCallback([this] {
            if (mt::GameObject* b = _bowl.Get()) b->SetActive(false);
        });
}

// Called from the first start once the liquid has left the shell. Without the egg or a body on it
// nothing is thrown, and the sequence goes on.
void TweenWoodenBoard::ThrowAwayEgg() {
    mt::GameObject* egg = _eggAtWood.Get();
    mt::Rigidbody* body = egg ? egg->GetComponent<mt::Rigidbody>() : nullptr;
    if (!body) return;
    body->useGravity = true;
    // An impulse acts once and is divided by the mass: a body of mass 2 gains a speed of 2.5
    // towards negative X and 2.5 upwards, after which gravity bends its path.
    body->AddForce({-5, 5, 0}, mt::ForceMode::Impulse);
    body->AddTorque({-5, 5, 0}, mt::ForceMode::Impulse);
}
