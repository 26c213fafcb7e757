/*
 * Builds a scene in which a pen writes on a blank sheet that is then swapped for a written one,
 * and a last sequence that takes the written sheet away. The blank sheet is the model's own
 * object, so the pen and the written sheet are moved out from under it before it is hidden. The
 * sideways wiggle of the pen is a separate endless tween, which the stroke callbacks play and
 * pause.
 */
#include "models/catalogue/TweenPaper.h"

#include "platform/core/GameObject.h"

std::vector<ModelField> TweenPaper::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_penMainAtPaper", &TweenPaper::_penMainAtPaper),
        ModelField::Node("_paper", &TweenPaper::_paper),
        ModelField::Particle("_inkParticle", &TweenPaper::_inkParticle),
        ModelField::Float("_loopSpeedPen", &TweenPaper::_loopSpeedPen, 0.005f, 10.0f),
        ModelField::Pose("_finalOnlyPaperTransformOfFirstStartAnimation", &TweenPaper::_finalOnlyPaperTransformOfFirstStartAnimation),
        ModelField::Pose("_finalPaperTransformOfFirstStartAnimation", &TweenPaper::_finalPaperTransformOfFirstStartAnimation),
        ModelField::NodeList("_penTransformsForFirstAnimation", &TweenPaper::_penTransformsForFirstAnimation, 3),
        ModelField::Pose("_finalPaperTransformOfLastStartAnimation", &TweenPaper::_finalPaperTransformOfLastStartAnimation),
    });
}

void TweenPaper::InitializeAllGlobalVariables() {
    // The pen and the written sheet outlive the blank sheet (the model's own object, hidden at
    // the swap): they stand beside it under the holder, where they were placed.
    if (mt::Transform* holder = transform().parent()) {
        // This has to be done before the swap, or both would disappear together with the model's
        // object. Passing true keeps their world pose, so neither jumps.
        if (mt::GameObject* pen = _penMainAtPaper.Get()) pen->transform().SetParent(holder, true);
        if (mt::GameObject* paper = _paper.Get()) paper->transform().SetParent(holder, true);
    }
}

// One stroke: the wiggle plays on top of a sideways slide of the pen, and pauses after it.
void TweenPaper::AppendStroke(mt::GameObject& pen) {
    // The callbacks hold copies of the handle taken here, so _wiggle must be set before this
    // method is called. The lambdas are mutable because they call Play and Pause on their own
    // copy.
    mt::Tween wiggle = _wiggle;
    _sequenceStartFirstAnimation.AppendCallback([wiggle]() mutable { wiggle.Play(); })
        .Append(mt::Tween::BlendableLocalMoveBy(pen.transform(), {0.39f, 0, 0}, _durationFirstStartBase / 7.6f))
        .AppendCallback([wiggle]() mutable { wiggle.Pause(); });
}

// Lasts 17/19 D1: a slide of the sheet, three strokes with two hops between them, and the swap
// with the pen's hop to its end pose.
void TweenPaper::InitializeSequenceStartFirst() {
    mt::GameObject* pen = _penMainAtPaper.Get();
    mt::GameObject* paper = _paper.Get();
    mt::ParticleSystem* ink = _inkParticle.Get();
    // Tested before the wiggle is made, so no endless tween is left over when the scene cannot be
    // built.
    if (!pen || !paper || !ink || _penTransformsForFirstAnimation.size() < 3) return;
    for (int i = 0; i < 3; ++i)
        if (!_penTransformsForFirstAnimation[static_cast<size_t>(i)]) return;
    mt::Transform& at0 = _penTransformsForFirstAnimation[0]->transform();
    mt::Transform& at1 = _penTransformsForFirstAnimation[1]->transform();
    mt::Transform& at2 = _penTransformsForFirstAnimation[2]->transform();
    // With d1 = 1.9 s the slide takes 0.2 s, a stroke 0.25 s, a hop 0.125 s and the ending 0.5 s:
    // 0.2 + 0.75 + 0.25 + 0.5 = 1.7 s, which is 17/19 of d1.
    const float d1 = _durationFirstStartBase;
    // Being blendable, the wiggle adds to the pen's slide instead of fighting it for the position.
    // _loopSpeedPen is used as the time of one pass, so a larger value makes it slower. It starts
    // paused and waits for the first stroke.
    _wiggle = mt::Tween::BlendableMoveBy(pen->transform(), {0, -0.019f, 0.169f}, _loopSpeedPen)
                  .SetLoops(-1, mt::LoopType::Yoyo)
                  .Pause();
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([pen] { pen->SetActive(true); })
        .Append(mt::Tween::Move(transform(), _finalOnlyPaperTransformOfFirstStartAnimation.position, d1 / 9.5f))
        .Join(mt::Tween::Rotate(transform(), _finalOnlyPaperTransformOfFirstStartAnimation.rotation, d1 / 9.5f))
        .AppendCallback([ink] { ink->Play(); });
    // The first stroke starts where the pen already stands; the hops to points 0 and 1 set up the
    // second and third.
    AppendStroke(*pen);
    s.Append(mt::Tween::Jump(pen->transform(), at0.position(), 0.1f, 0, d1 / 15.2f));
    AppendStroke(*pen);
    s.Append(mt::Tween::Jump(pen->transform(), at1.position(), 0.1f, 0, d1 / 15.2f));
    AppendStroke(*pen);
    s.AppendCallback([ink] { ink->Stop(); })
        .AppendCallback([this, paper] {
            // Blank sheet off and written sheet on in one callback, so there is no gap between
            // them. The steps after this use the written sheet and the pen, not the model's own
            // transform.
            gameObject().SetActive(false);
            paper->SetActive(true);
        })
        .Append(mt::Tween::Rotate(paper->transform(), _finalPaperTransformOfFirstStartAnimation.rotation, d1 / 3.8f))
        .Join(mt::Tween::Jump(pen->transform(), at2.position(), 2.0f, 0, d1 / 3.8f))
        .Join(mt::Tween::Rotate(pen->transform(), at2.eulerAngles(), d1 / 3.8f));
}

void TweenPaper::InitializeSequenceStartLast() {
    mt::GameObject* paper = _paper.Get();
    if (!paper) return;
    // This moves the written sheet, since the model's own object was hidden at the swap. The pen
    // is not touched and stays at its last pose.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(paper->transform(), _finalPaperTransformOfLastStartAnimation.position, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(paper->transform(), _finalPaperTransformOfLastStartAnimation.rotation, _durationSecondStartBase))
        .AppendCallback([paper] { paper->SetActive(false); });
}
