/*
 * Builds a first sequence that takes the bottles one after another through filling, capping and
 * packing, and a last one that sends the box off and hides it. The two are linked by parenting: a
 * packed bottle becomes a child of the box, which is why the last sequence moves the box alone.
 * Set-up problems are logged while the sequence is built, and the bottles that can be animated
 * still are.
 */
#include "models/catalogue/TweenMilkBottlePacking.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenMilkBottlePacking::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_box", &TweenMilkBottlePacking::_box),
        ModelField::NodeList("_milkBottles", &TweenMilkBottlePacking::_milkBottles, 1),
        ModelField::Particle("_milkPour", &TweenMilkBottlePacking::_milkPour),
        ModelField::NodeList("_milkBottlesFirstAnimation", &TweenMilkBottlePacking::_milkBottlesFirstAnimation, 1),
        ModelField::Pose("_finalBoxTransformOfLastStartAnimation", &TweenMilkBottlePacking::_finalBoxTransformOfLastStartAnimation),
    });
}

// 1.75 s per bottle: slide under the spout, fill, cap, slide on, hop into its place, turn, and
// from then on ride in the box. A bottle without a place in the box sits the scene out.
void TweenMilkBottlePacking::AppendMilkBottleTweens() {
    mt::GameObject* box = _box.Get();
    mt::ParticleSystem* milk = _milkPour.Get();
    if (!box || !milk) return;
    if (_milkBottles.size() > _milkBottlesFirstAnimation.size())
        mt::Log::Error(std::string(ModelClassName()) + " \"" + gameObject().name() + "\": " + std::to_string(_milkBottles.size()) +
                       " bottles but " + std::to_string(_milkBottlesFirstAnimation.size()) +
                       " places in the box; the bottles without a place stay where they stand");
    bool capMissing = false;
    mt::Sequence& s = _sequenceStartFirstAnimation;
    // The shorter list sets the limit, so a bottle and its place share one index. With 5 bottles
    // and 4 places, bottles 0 to 3 are packed.
    for (size_t i = 0; i < _milkBottles.size() && i < _milkBottlesFirstAnimation.size(); ++i) {
        mt::GameObject* bottle = _milkBottles[i].Get();
        mt::GameObject* place = _milkBottlesFirstAnimation[i].Get();
        // A skipped pair adds no steps and so no time; the next bottle moves up.
        if (!bottle || !place) continue;
        mt::Transform* capTransform = bottle->transform().Find("milk_bottle_cap");
        // The result of Find counts only if its parent is this bottle; a cap nested deeper is
        // treated as missing.
        mt::GameObject* cap = capTransform && capTransform->parent() == &bottle->transform() ? &capTransform->gameObject() : nullptr;
        capMissing |= cap == nullptr;
        // The steps are appended, not joined, so a bottle starts when the one before is in the
        // box: two bottles take 3.5 s. Both slides are relative, 0.3 each, so the bottle is 0.6
        // from its start when it hops.
        s.Append(mt::Tween::BlendableLocalMoveBy(bottle->transform(), {0.3f, 0, 0}, 0.25f))
            .AppendCallback([milk] { milk->Play(); })
            .AppendInterval(0.5f)
            .AppendCallback([milk] { milk->Stop(); })
            .AppendInterval(0.25f)
            .AppendCallback([cap] {
                // The cap may be null here. The step is kept anyway, so a bottle without a cap has
                // the same timing as the others.
                if (cap) cap->SetActive(true);
            })
            .Append(mt::Tween::BlendableLocalMoveBy(bottle->transform(), {0.3f, 0, 0}, 0.25f))
            .Append(mt::Tween::Jump(bottle->transform(), place->transform().position(), 1.0f, 0, 0.25f))
            .Append(mt::Tween::Rotate(bottle->transform(), place->transform().eulerAngles(), 0.25f))
            .AppendCallback([bottle, box] { bottle->transform().SetParent(&box->transform(), true); });
    }
    // Reported once after the loop, however many bottles lack a cap.
    if (capMissing)
        mt::Log::Error(std::string(ModelClassName()) + " \"" + gameObject().name() +
                       "\": a bottle has no child named \"milk_bottle_cap\"; it is packed without a cap");
}

void TweenMilkBottlePacking::InitializeSequenceStartFirst() { AppendMilkBottleTweens(); }

void TweenMilkBottlePacking::InitializeSequenceStartLast() {
    mt::GameObject* box = _box.Get();
    if (!box) return;
    // Hop and turn share one duration, and the box is hidden only after both have ended.
    _sequenceStartLastAnimation.Append(mt::Tween::Jump(box->transform(), _finalBoxTransformOfLastStartAnimation.position, 1.0f, 0, _durationSecondStartBase))
        .Join(mt::Tween::Rotate(box->transform(), _finalBoxTransformOfLastStartAnimation.rotation, _durationSecondStartBase))
        .AppendCallback([box] { box->SetActive(false); });
}
