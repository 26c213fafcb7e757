/*
 * Saws two logs into planks and later sends the planks to their places. The first start's sequence
 * holds just a callback and a pause; the sawing runs beside it, in a blade tween, a slide tween
 * and a coroutine that the slide starts at 0.25 s. The coroutine blows the dust, waits, stops the
 * blade and swaps the logs for the planks, which the last start then moves and hides.
 */
#include "models/catalogue/TweenSawMill.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenSawMill::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_wood1AtMill", &TweenSawMill::_wood1AtMill),
        ModelField::Node("_wood2AtMill", &TweenSawMill::_wood2AtMill),
        ModelField::Node("_spinBlade", &TweenSawMill::_spinBlade),
        ModelField::NodeList("_planks", &TweenSawMill::_planks, 1),
        ModelField::Particle("_woodDustParticle", &TweenSawMill::_woodDustParticle),
        ModelField::ParticleList("_particleSystemsWoodDust", &TweenSawMill::_particleSystemsWoodDust, 0),
        ModelField::Float("_appendIntervalOfFistAnimation", &TweenSawMill::_appendIntervalOfFistAnimation, 0.0f, 60.0f),
        ModelField::NodeList("_finalPlanksTransformsOfLastStartAnimation",
                             &TweenSawMill::_finalPlanksTransformsOfLastStartAnimation, 1)
            .AtLeastAs("_planks"),
    });
}

void TweenSawMill::InitializeSequenceStartFirst() {
    _sequenceStartFirstAnimation.AppendCallback([this] {
        if (mt::GameObject* w = _wood1AtMill.Get()) w->SetActive(true);
        if (mt::GameObject* w = _wood2AtMill.Get()) w->SetActive(true);
        StartBladeAndWoodAnimation();
    });
    // This pause alone gives the sequence its length, since the sawing is not part of it. The swap
    // comes 0.25 s plus 3/14 of _durationFirstStartBase after the logs appear; with a base of 1.4
    // s that is 0.55 s, so a pause of 0.5 s would end before the planks are shown.
    _sequenceStartFirstAnimation.AppendInterval(_appendIntervalOfFistAnimation);
}

// Made anew each time the first start reaches it, and played at once; linked to the model so
// that they end with it.
void TweenSawMill::StartBladeAndWoodAnimation() {
    // FastBeyond360 makes -360 a whole turn, where the shortest way to that angle would be no turn
    // at all. Linear easing keeps the speed even from one loop to the next. Left alone the spin
    // lasts 4 s, but the coroutine normally ends it sooner.
    if (mt::GameObject* blade = _spinBlade.Get())
        mt::Tween::LocalRotate(blade->transform(), {0, 0, -360}, 1.0f, mt::RotateMode::FastBeyond360)
            .SetEase(mt::Ease::Linear)
            .SetLoops(4, mt::LoopType::Restart)
            .SetLink(gameObject());
    mt::GameObject* wood1 = _wood1AtMill.Get();
    mt::GameObject* wood2 = _wood2AtMill.Get();
    // Without both logs there is no slide, so the coroutine is not started either: no dust, no
    // planks, and the blade runs its full four turns.
    if (!wood1 || !wood2) return;
    // The factor is 2/7: a base of 1.4 s gives a slide of 0.4 s.
    const float slide = _durationFirstStartBase * 0.2857143f;
    mt::Sequence::Create()
        .Append(mt::Tween::LocalMove(wood1->transform(), _finalStartFirstPositionWood1, slide))
        .Join(mt::Tween::LocalMove(wood2->transform(), _finalStartFirstPositionWood2, slide))
        .InsertCallback(0.25f, [this] { StartCoroutine(WaitAndPlayNextActionsForBladeAndWoodAnimation()); })
        .SetLink(gameObject());
}

// The nodes are asked for again after the wait instead of being held across it, so one that has
// gone in the meantime is skipped.
mt::Routine TweenSawMill::WaitAndPlayNextActionsForBladeAndWoodAnimation() {
    for (const mt::Ref<mt::ParticleSystem>& dust : _particleSystemsWoodDust)
        if (mt::ParticleSystem* p = dust.Get()) p->Play();
    if (mt::ParticleSystem* p = _woodDustParticle.Get()) p->Play();
    co_await mt::WaitForSeconds(_durationFirstStartBase * 0.21428572f);
    // The blade's spin is cut short: it jumps to its end, without callbacks.
    if (mt::GameObject* blade = _spinBlade.Get()) mt::Tween::CompleteAll(blade->transform());
    if (mt::GameObject* w = _wood1AtMill.Get()) w->SetActive(false);
    if (mt::GameObject* w = _wood2AtMill.Get()) w->SetActive(false);
    for (const mt::Ref<mt::GameObject>& plank : _planks)
        if (mt::GameObject* p = plank.Get()) p->SetActive(true);
    for (const mt::Ref<mt::ParticleSystem>& dust : _particleSystemsWoodDust)
        if (mt::ParticleSystem* p = dust.Get()) p->Stop();
}

void TweenSawMill::InitializeSequenceStartLast() {
    // The reader makes sure there is an end pose for every plank.
    const size_t n = std::min(_planks.size(), _finalPlanksTransformsOfLastStartAnimation.size());
    // The tweens are all joined, so the planks travel together and the time does not grow with
    // their number. A plank or end pose that is unset drops just that pair.
    for (size_t i = 0; i < n; ++i) {
        mt::GameObject* plank = _planks[i].Get();
        mt::GameObject* end = _finalPlanksTransformsOfLastStartAnimation[i].Get();
        if (!plank || !end) continue;
        _sequenceStartLastAnimation.Join(mt::Tween::Move(plank->transform(), end->transform().position(), _durationSecondStartBase))
            .Join(mt::Tween::Rotate(plank->transform(), end->transform().eulerAngles(), _durationSecondStartBase));
    }
    // Goes through the whole list, so a plank that had no tween above is hidden as well.
    _sequenceStartLastAnimation.OnComplete([this] {
        for (const mt::Ref<mt::GameObject>& plank : _planks)
            if (mt::GameObject* p = plank.Get()) p->SetActive(false);
    });
}
