/*
 * Splits the first start between a sequence and free-running tweens. The sequence shows the saw,
 * starts the particles and draws the saw back, then a callback launches an endless swing and a
 * timed cut. When the saw's sinking completes, PauseSawSwingAndRewind stops the particles and the
 * swing and moves the saw back. The last start is an ordinary sequence that works on the two
 * halves alone.
 */
#include "models/catalogue/TweenWood.h"

#include "models/ModelHolderManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenWood::Fields() {
    return ModelField::ForModel({
        ModelField::Pose("_sawAtWood", &TweenWood::_sawAtWood),
        ModelField::Node("_wood1Transform", &TweenWood::_wood1Transform),
        ModelField::Node("_wood2Transform", &TweenWood::_wood2Transform),
        ModelField::Float("_appendIntervalOfFistAnimation", &TweenWood::_appendIntervalOfFistAnimation, 0.0f, 60.0f),
        ModelField::Pose("_finalWood1TransformOfLastStartAnimation", &TweenWood::_finalWood1TransformOfLastStartAnimation),
        ModelField::Pose("_finalWood2TransformOfLastStartAnimation", &TweenWood::_finalWood2TransformOfLastStartAnimation),
    });
}

void TweenWood::InitializeSequenceStartFirst() {
    mt::GameObject* saw = _sawAtWood.Get();
    if (!saw) return;
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([this] {
        if (mt::GameObject* w = _sawAtWood.Get()) w->SetActive(true);
    });
    s.AppendCallback([this] {
        if (ModelHolderManager* holder = _modelHolderManager.Get()) holder->PlayParticleEffect();
    });
    // A relative move, so the saw draws back from wherever it stands at that moment.
    s.Append(mt::Tween::BlendableLocalMoveBy(saw->transform(), _sawSwingBackPositionMoveBy, _durationFirstStartBase / 13.0f));
    s.AppendCallback([this] { StartSawSwingAndWoodPartitionAnimation(); });
    // The sequence does not wait for the swing and the cut, which run outside it. This interval is
    // what makes the first start last while they play.
    s.AppendInterval(_appendIntervalOfFistAnimation);
}

// Both made anew each time and played at once, linked to the model so that they end with it.
void TweenWood::StartSawSwingAndWoodPartitionAnimation() {
    mt::GameObject* saw = _sawAtWood.Get();
    mt::GameObject* wood1 = _wood1Transform.Get();
    mt::GameObject* wood2 = _wood2Transform.Get();
    if (!saw || !wood1 || !wood2) return;
    // With a base of 1 s the cut lasts about 0.308 s and a stroke about 0.155 s. A stroke there
    // and back takes about 0.311 s, so the cut ends just before the first round does.
    const float cut = _durationFirstStartBase / 3.25f;
    const float stroke = _durationFirstStartBase / 6.44f;
    // The second stroke undoes the first, so repeated rounds do not drift. Both have a Y of 0 and
    // leave the height to the sinking move below.
    mt::Sequence swing = mt::Sequence::Create()
                             .Append(mt::Tween::BlendableLocalMoveBy(saw->transform(), _sawSwingFrontPositionMoveBy, stroke))
                             .Append(mt::Tween::BlendableLocalMoveBy(saw->transform(), -_sawSwingFrontPositionMoveBy, stroke))
                             .SetLoops(-1, mt::LoopType::Restart)
                             .SetLink(gameObject());
    // The saw sinks while the halves part, all over the same time. The swing loops without end, so
    // it is handed to the completion callback, which has to end it.
    mt::Sequence::Create()
        .Append(mt::Tween::LocalMoveY(saw->transform(), _finalFirstAnimationLocalPositionOfSawY, cut).OnComplete([this, swing] {
            PauseSawSwingAndRewind(swing);
        }))
        .Join(mt::Tween::LocalMove(wood1->transform(), _finalStartFirstPositionOfWood1, cut))
        .Join(mt::Tween::LocalMove(wood2->transform(), _finalStartFirstPositionOfWood2, cut))
        .SetLink(gameObject());
}

void TweenWood::PauseSawSwingAndRewind(mt::Sequence sequenceOfSawSwing) {
    if (ModelHolderManager* holder = _modelHolderManager.Get()) holder->StopParticleEffect();
    // The swing stops where it is and nothing resumes it, so it is freed at once rather than
    // kept paused for the model's life.
    sequenceOfSawSwing.Kill();
    // The swing is already killed here, so it cannot pull against the move back.
    mt::GameObject* saw = _sawAtWood.Get();
    if (!saw) return;
    // Takes X and Z from the saw's pose but keeps the height it has cut down to: a pose of (1, 2,
    // 3) with the saw now at height 1.4 gives (1, 1.4, 3).
    const mt::Vector3 back{_sawAtWood.position.x, saw->transform().position().y, _sawAtWood.position.z};
    mt::Tween::Move(saw->transform(), back, _durationFirstStartBase / 6.44f).SetLink(gameObject());
}

void TweenWood::InitializeSequenceStartLast() {
    mt::GameObject* wood1 = _wood1Transform.Get();
    mt::GameObject* wood2 = _wood2Transform.Get();
    // Both halves are needed; with one missing, neither is moved or hidden.
    if (!wood1 || !wood2) return;
    const float d = _durationSecondStartBase;
    // All four tweens start together and last d, so the halves arrive at the same moment and are
    // hidden after that.
    _sequenceStartLastAnimation.Append(mt::Tween::Move(wood1->transform(), _finalWood1TransformOfLastStartAnimation.position, d))
        .Join(mt::Tween::Rotate(wood1->transform(), _finalWood1TransformOfLastStartAnimation.rotation, d))
        .Join(mt::Tween::Move(wood2->transform(), _finalWood2TransformOfLastStartAnimation.position, d))
        .Join(mt::Tween::Rotate(wood2->transform(), _finalWood2TransformOfLastStartAnimation.rotation, d))
        .AppendCallback([this] {
            if (mt::GameObject* w = _wood1Transform.Get()) w->SetActive(false);
            if (mt::GameObject* w = _wood2Transform.Get()) w->SetActive(false);
        });
}
