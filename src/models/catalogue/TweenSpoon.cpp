/*
 * Moves a bowl into place, dips this spoon into it, stirs while the mix changes colour, and lifts
 * the spoon out; the last start takes the bowl away. The first start's sequence calls Stir once
 * the spoon is in, and Stir starts two things outside that sequence: a coroutine that circles the
 * spoon every frame and a 0.5 s tween whose completion stops it. _stirRoutine links them, holding
 * the coroutine's id, or 0 when none is running.
 */
#include "models/catalogue/TweenSpoon.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenSpoon::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_bowlAtSpoon", &TweenSpoon::_bowlAtSpoon),
        ModelField::Node("_milkOilLiquid", &TweenSpoon::_milkOilLiquid),
        ModelField::Node("_firstAnimationBowl1", &TweenSpoon::_firstAnimationBowl1),
        ModelField::Node("_firstAnimationSpoon1", &TweenSpoon::_firstAnimationSpoon1),
        ModelField::Node("_firstAnimationSpoon2", &TweenSpoon::_firstAnimationSpoon2),
        ModelField::ColorValue("_firstAnimationColorOfMilkOil", &TweenSpoon::_firstAnimationColorOfMilkOil),
        ModelField::Pose("_finalBowlTransformOfLastStartAnimation", &TweenSpoon::_finalBowlTransformOfLastStartAnimation),
    });
}

// 1.52 s; the stirring runs 0.5 s of the 0.52 s pause.
void TweenSpoon::InitializeSequenceStartFirst() {
    mt::GameObject* bowl = _bowlAtSpoon.Get();
    mt::GameObject* bowlPlace = _firstAnimationBowl1.Get();
    mt::GameObject* above = _firstAnimationSpoon1.Get();
    mt::GameObject* in = _firstAnimationSpoon2.Get();
    if (!bowl || !bowlPlace || !above || !in) return;
    const mt::Vector3 abovePosition = above->transform().position();
    const mt::Vector3 aboveRotation = above->transform().eulerAngles();
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([this] {
        if (mt::GameObject* b = _bowlAtSpoon.Get()) b->SetActive(true);
    });
    s.Append(mt::Tween::Move(transform(), abovePosition, 0.25f));
    s.Join(mt::Tween::Rotate(transform(), aboveRotation, 0.25f));
    s.Append(mt::Tween::Move(bowl->transform(), bowlPlace->transform().position(), 0.25f));
    // The dip uses just the position of this node; the spoon keeps the angle it took above the
    // bowl.
    s.Append(mt::Tween::Move(transform(), in->transform().position(), 0.25f));
    s.AppendCallback([this] { Stir(); });
    // The spare 0.02 s lets the stirring finish before the lift. If they overlapped, the coroutine
    // and the move would both be setting the spoon's position.
    s.AppendInterval(0.52f);
    // RotateAround changes the spoon's angle as well as its place, and it stops at whichever frame
    // the colour tween ends, so the lift sets both again.
    s.Append(mt::Tween::Move(transform(), abovePosition, 0.25f));
    s.Join(mt::Tween::Rotate(transform(), aboveRotation, 0.25f));
}

// Just the bowl leaves; the spoon is not touched here.
void TweenSpoon::InitializeSequenceStartLast() {
    mt::GameObject* bowl = _bowlAtSpoon.Get();
    if (!bowl) return;
    _sequenceStartLastAnimation.Append(mt::Tween::Move(bowl->transform(), _finalBowlTransformOfLastStartAnimation.position, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(bowl->transform(), _finalBowlTransformOfLastStartAnimation.rotation, _durationSecondStartBase))
        .AppendCallback([this] {
            if (mt::GameObject* b = _bowlAtSpoon.Get()) b->SetActive(false);
        });
}

void TweenSpoon::Stir() {
    // A replay that comes before the last stirring ended starts it afresh.
    if (_stirRoutine != 0) StopCoroutine(_stirRoutine);
    // The spoon circles its parent's position. Without a parent the coroutine still runs and is
    // stopped as usual, but turns nothing.
    mt::Transform* parent = transform().parent();
    _stirRoutine = StartCoroutine(WaitAndStir(parent ? &parent->gameObject() : nullptr));
    mt::GameObject* liquid = _milkOilLiquid.Get();
    mt::MeshRenderer* renderer = liquid ? liquid->GetComponent<mt::MeshRenderer>() : nullptr;
    // A liquid without a mesh has no colour to change: the stirring keeps to the same 0.5 s.
    mt::Tween colour = renderer ? mt::Tween::ColorTo(*renderer, _firstAnimationColorOfMilkOil, 0.5f)
                                : mt::Tween::Float(0.0f, 1.0f, 0.5f, [](float) {});
    // The loop in WaitAndStir has no end of its own, so this completion has to stop it. Setting
    // the id back to 0 is what makes IsStirring false.
    colour.SetLink(gameObject()).OnComplete([this] {
        if (_stirRoutine != 0) StopCoroutine(_stirRoutine);
        _stirRoutine = 0;
    });
}

// Four turns a second about the world up axis through the centre, once a frame, until stopped.
mt::Routine TweenSpoon::WaitAndStir(mt::Ref<mt::GameObject> center) {
    for (;;) {
        // Scaling by the frame time keeps the speed the same at any frame rate: 1440 degrees a
        // second is 24 degrees a frame at 60 frames a second and 48 at 30.
        if (mt::GameObject* c = center.Get())
            transform().RotateAround(c->transform().position(), {0, 1, 0}, mt::Time::deltaTime() * 1440.0f);
        // Hands control back until the next frame; without it the loop would never return.
        co_await mt::EndOfFrame();
    }
}
