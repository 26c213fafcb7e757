/*
 * Builds the blender's two start sequences and lists the fields a prefab file can set. The first
 * scene is a chain of steps in which the red pieces jump one after another, and callbacks between
 * the tweens switch objects, gravity and parents. The last scene moves and turns the whole blender
 * to its end pose and hides it. Both are only laid out here; the callbacks run when the sequence
 * reaches them.
 */
#include "models/catalogue/TweenBlender.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenBlender::Fields() {
    // AtLeastAs ties the rind list to the length of the red list, because the scene pairs the two
    // by index.
    return ModelField::ForModel({
        ModelField::Node("_watermelonAtBlender", &TweenBlender::_watermelonAtBlender),
        ModelField::Node("_blenderCap", &TweenBlender::_blenderCap),
        ModelField::NodeList("_melonRedPartsAtBlender", &TweenBlender::_melonRedPartsAtBlender, 1),
        ModelField::BodyList("_greenRigidbodies", &TweenBlender::_greenRigidbodies, 1).AtLeastAs("_melonRedPartsAtBlender"),
        ModelField::Node("_redJuice", &TweenBlender::_redJuice),
        ModelField::Node("_finalFirstAnimationRedPartTransform", &TweenBlender::_finalFirstAnimationRedPartTransform),
        ModelField::Pose("_finalBlenderTransformOfLastStartAnimation", &TweenBlender::_finalBlenderTransformOfLastStartAnimation),
        ModelField::Float("_redPartScale", &TweenBlender::_redPartScale, 0.0f, 100.0f),
        ModelField::Float("_blenderCapAngle", &TweenBlender::_blenderCapAngle, -360.0f, 360.0f),
        ModelField::Float("_shakeStrength", &TweenBlender::_shakeStrength, -360.0f, 360.0f),
    });
}

// 0.25 + 0.01 + 0.25 for each red piece + 0.25 + 1 + 0.25 seconds.
void TweenBlender::InitializeSequenceStartFirst() {
    // Without a lid or a landing node the first scene stays empty, even if there are pieces.
    mt::GameObject* cap = _blenderCap.Get();
    mt::GameObject* landing = _finalFirstAnimationRedPartTransform.Get();
    if (!cap || !landing) return;
    // Read once at build time: the jumps aim at this world point even if the landing node moves
    // later.
    const mt::Vector3 land = landing->transform().position();
    // The lid turns by this, back by it and by it again: at 155 degrees it goes +155, -155, +155
    // and ends open.
    const mt::Vector3 open{_blenderCapAngle, 0, 0};
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([this] {
        if (mt::GameObject* melon = _watermelonAtBlender.Get()) melon->SetActive(true);
    });
    s.Append(mt::Tween::BlendableLocalRotateBy(cap->transform(), open, 0.25f));
    s.AppendInterval(0.01f);
    // The reader makes sure every red piece has its rind; one without (set up in code) just jumps.
    for (size_t i = 0; i < _melonRedPartsAtBlender.size(); ++i) {
        // A missing piece adds no steps and so no time.
        mt::GameObject* piece = _melonRedPartsAtBlender[i].Get();
        if (!piece) continue;
        const mt::Ref<mt::Rigidbody> rind = i < _greenRigidbodies.size() ? _greenRigidbodies[i] : mt::Ref<mt::Rigidbody>();
        s.AppendCallback([rind] {
            if (mt::Rigidbody* body = rind.Get()) body->useGravity = true;
        });
        // Appended, so the pieces go in turn: three take 0.75 s and make the whole scene 2.51 s.
        s.Append(mt::Tween::Jump(piece->transform(), land, 1.0f, 0, 0.25f));
        s.Join(mt::Tween::Scale(piece->transform(), _redPartScale, 0.25f));
        const mt::Ref<mt::GameObject> red = piece;
        // Only after landing does the piece become the blender's child, keeping its world
        // placement.
        s.AppendCallback([this, red] {
            if (mt::GameObject* p = red.Get()) p->transform().SetParent(&transform(), true);
        });
    }
    s.Append(mt::Tween::BlendableLocalRotateBy(cap->transform(), -open, 0.25f));
    // These callbacks take no time, so the pieces vanish together once the lid has shut and before
    // the shake.
    for (const mt::Ref<mt::GameObject>& red : _melonRedPartsAtBlender)
        s.AppendCallback([red] {
            if (mt::GameObject* p = red.Get()) p->SetActive(false);
        });
    s.Append(mt::Tween::ShakeRotation(transform(), 1.0f, {_shakeStrength, 0, 0}, 10, 0.0f, true));
    s.AppendCallback([this] {
        if (mt::GameObject* juice = _redJuice.Get()) juice->SetActive(true);
    });
    s.Append(mt::Tween::BlendableLocalRotateBy(cap->transform(), open, 0.25f));
}

void TweenBlender::InitializeSequenceStartLast() {
    _sequenceStartLastAnimation.Append(mt::Tween::Move(transform(), _finalBlenderTransformOfLastStartAnimation.position, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(transform(), _finalBlenderTransformOfLastStartAnimation.rotation, _durationSecondStartBase))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
