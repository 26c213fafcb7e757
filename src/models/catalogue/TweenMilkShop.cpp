/*
 * Builds one sequence: the box is shown, the bottles leave along their paths, the coin is thrown
 * while the hand turns, and the first bottle goes on to its end place. Start gathers the three
 * paths into one list, which the bottle steps index by bottle number. The throw leaves the tweens
 * and goes to physics; it records a height and a flag, and Update uses them to hide the coin after
 * its fall.
 */
#include "models/catalogue/TweenMilkShop.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

namespace {
// Paths there are for bottles.
constexpr size_t kPaths = 3;
// A thrown coin this far below where it was thrown has left the view: hidden, not left falling.
constexpr float kFallenBelow = 6.0f;

// A vector of almost no length gives zero instead of a division by zero, so a direction of (0, 0,
// 0) means no push.
mt::Vector3 Normalised(const mt::Vector3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : mt::Vector3(0, 0, 0);
}
}  // namespace

// The number after a node list is the smallest count asked for: 3 for a path, to match the three
// moves made along it.
std::vector<ModelField> TweenMilkShop::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_boxAtShop", &TweenMilkShop::_boxAtShop),
        ModelField::Node("_hand", &TweenMilkShop::_hand),
        ModelField::Node("_coin", &TweenMilkShop::_coin),
        ModelField::NodeList("_milkBottles", &TweenMilkShop::_milkBottles, 1),
        ModelField::Node("_placeHolderCollider", &TweenMilkShop::_placeHolderCollider),
        ModelField::NodeList("milkBottleFirstAnimation1", &TweenMilkShop::milkBottleFirstAnimation1, 3),
        ModelField::NodeList("milkBottleFirstAnimation2", &TweenMilkShop::milkBottleFirstAnimation2, 3),
        ModelField::NodeList("milkBottleFirstAnimation3", &TweenMilkShop::milkBottleFirstAnimation3, 3),
        ModelField::Node("_handFirstAnimation", &TweenMilkShop::_handFirstAnimation),
        ModelField::Node("_milkBottleFirstAnimation", &TweenMilkShop::_milkBottleFirstAnimation),
        ModelField::Vector3("_forceDirection", &TweenMilkShop::_forceDirection, -1000, 1000),
        ModelField::Float("_forceStrength", &TweenMilkShop::_forceStrength, 0, 1000),
        ModelField::Vector3("_torqueDirection", &TweenMilkShop::_torqueDirection, -1000, 1000),
        ModelField::Float("_torqueStrength", &TweenMilkShop::_torqueStrength, 0, 1000),
    });
}

void TweenMilkShop::Start() {
    // The list has to be filled before the base class starts. AppendMilkBottleTweens loops over
    // it, and with an empty list no bottle would move.
    InitializeList();
    ModelAnimationBase::Start();
}

// Bottle i follows path i.
void TweenMilkShop::InitializeList() {
    // The list holds copies, so later changes to the three path fields do not reach it. It is to
    // be filled once per object: a second call would add three more entries, and bottle 3 would
    // then follow path 0.
    milkBottleTransformListList.push_back(milkBottleFirstAnimation1);
    milkBottleTransformListList.push_back(milkBottleFirstAnimation2);
    milkBottleTransformListList.push_back(milkBottleFirstAnimation3);
}

// 0.7 s per bottle along the first three points of its path. There are three paths: a fourth
// bottle or more stays in the box.
void TweenMilkShop::AppendMilkBottleTweens() {
    if (_milkBottles.size() > kPaths)
        mt::Log::Error(std::string(ModelClassName()) + " \"" + gameObject().name() + "\": " + std::to_string(_milkBottles.size()) +
                       " bottles but paths for " + std::to_string(kPaths) + "; the others stay in the box");
    for (size_t i = 0; i < _milkBottles.size() && i < milkBottleTransformListList.size(); ++i) {
        mt::GameObject* bottle = _milkBottles[i].Get();
        const std::vector<mt::Ref<mt::GameObject>>& path = milkBottleTransformListList[i];
        // The size is tested before the points are indexed. A bottle without a full path is passed
        // over and takes no time, so the coin is thrown 0.7 s earlier.
        if (!bottle || path.size() < 3 || !path[0] || !path[1] || !path[2]) continue;
        mt::Transform& t = bottle->transform();
        // Three moves and a turn on the spot: 0.25 + 0.15 + 0.15 + 0.15 = 0.7 s.
        _sequenceStartFirstAnimation.Append(mt::Tween::Move(t, path[0]->transform().position(), 0.25f))
            .Append(mt::Tween::Move(t, path[1]->transform().position(), 0.15f))
            .Append(mt::Tween::Move(t, path[2]->transform().position(), 0.15f))
            .Append(mt::Tween::Rotate(t, path[2]->transform().eulerAngles(), 0.15f));
    }
}

// With three bottles the coin flies 2.1 s in.
void TweenMilkShop::InitializeSequenceStartFirst() {
    mt::GameObject* box = _boxAtShop.Get();
    mt::GameObject* hand = _hand.Get();
    mt::GameObject* coin = _coin.Get();
    // Tested before anything is appended, so the bottles do not move either if one of these is
    // missing.
    if (!box || !hand || !coin || !_handFirstAnimation || !_milkBottleFirstAnimation) return;
    _sequenceStartFirstAnimation.AppendCallback([box] { box->SetActive(true); });
    AppendMilkBottleTweens();
    _sequenceStartFirstAnimation
        .AppendCallback([this, coin] {
            // The callback takes no time, so the hand's 0.5 s turn begins at the moment of the
            // throw.
            DisablePlaceHolderCollider();
            ThrowAway(*coin);
        })
        .Append(mt::Tween::Rotate(hand->transform(), _handFirstAnimation->transform().eulerAngles(), 0.5f));
    mt::GameObject* first = _milkBottles.empty() ? nullptr : _milkBottles[0].Get();
    // The first bottle goes back from the last point of its path to the middle one, then eases to
    // its end place. If that middle point is missing, both moves are left out. With three bottles
    // the whole sequence lasts 2.1 + 0.5 + 0.25 + 1 = 3.85 s.
    if (first && milkBottleFirstAnimation1.size() > 1 && milkBottleFirstAnimation1[1])
        _sequenceStartFirstAnimation
            .Append(mt::Tween::Move(first->transform(), milkBottleFirstAnimation1[1]->transform().position(), 0.25f))
            .Append(mt::Tween::Move(first->transform(), _milkBottleFirstAnimation->transform().position(), 1.0f)
                        .SetEase(mt::Ease::OutQuart));
}

void TweenMilkShop::DisablePlaceHolderCollider() {
    if (mt::GameObject* o = _placeHolderCollider.Get())
        if (auto* c = o->GetComponent<mt::Collider>()) c->SetEnabled(false);
}

void TweenMilkShop::ThrowAway(mt::GameObject& object) {
    auto* body = object.GetComponent<mt::Rigidbody>();
    // Without a body the flag stays unset, and Update leaves the object alone.
    if (!body) return;
    body->useGravity = true;
    // The direction's length does not matter, only the strength does. The defaults (1, 2.8, 1.5)
    // and 7 give an impulse of about (2.1, 5.9, 3.2).
    body->AddForce(Normalised(_forceDirection) * _forceStrength, mt::ForceMode::Impulse);
    body->AddTorque(Normalised(_torqueDirection) * _torqueStrength, mt::ForceMode::Impulse);
    _thrownFromY = object.transform().position().y;
    _thrown = true;
}

void TweenMilkShop::cat() {
    mt::GameObject* hand = _hand.Get();
    // This turn is a tween of its own and not part of a sequence, so it does not wait for other
    // steps; it takes 0.25 s against 0.5 s in the first start.
    if (hand && _handFirstAnimation) mt::Tween::Rotate(hand->transform(), _handFirstAnimation->transform().eulerAngles(), 0.25f);
    DisablePlaceHolderCollider();
    if (mt::GameObject* coin = _coin.Get()) ThrowAway(*coin);
}

void TweenMilkShop::Update() {
    if (!_thrown) return;
    mt::GameObject* coin = _coin.Get();
    // Hidden or gone, the coin no longer has to be followed; the flag is cleared until another
    // throw sets it.
    if (!coin || !coin->activeSelf()) {
        _thrown = false;
    } else if (coin->transform().position().y < _thrownFromY - kFallenBelow) {
        coin->SetActive(false);
        _thrown = false;
    }
}
