#include "models/ModelAnimationBase.h"

#include <algorithm>

#include "models/ModelHolderManager.h"
#include "models/ModelNodes.h"
#include "models/ModelPose.h"
#include "models/TouchOffset.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void ModelAnimationBase::Awake() {
    if (ModelHolderManager* holder = gameObject().GetComponentInParent<ModelHolderManager>()) {
        _modelHolderManager = holder;
        holder->InitializeAnimationBase(this);
    }
    _transformsOfObjectInCurrentPlaceHolder.push_back(&gameObject());
    InitializeSequences();
}

void ModelAnimationBase::Start() {
    _orginalRotation = transform().eulerAngles();
    for (ModelPose* pose : _poses) pose->Capture();
    InitializeAllGlobalVariables();
    InitializeSequenceMouseDown();
    InitializeSequenceMouseDownRewind();
    InitializeSequenceStartFirst();
    InitializeSequenceStartLast();
}

// The sequences are linked to the model, but paused ones are only checked now and then: kill
// them with it, so a scene unload frees its models' tweens at once.
void ModelAnimationBase::OnDestroy() {
    _sequenceMouseDownBase.Kill();
    _sequenceMouseDownRewindBase.Kill();
    _sequenceStartFirstAnimation.Kill();
    _sequenceStartLastAnimation.Kill();
}

// Kept after they finish and paused until asked, so each can be replayed for the model's life;
// linked to the model so they end with it.
mt::Sequence ModelAnimationBase::defaultSequence() {
    return mt::Sequence::Create().SetAutoKill(false).SetLink(gameObject()).Pause();
}

void ModelAnimationBase::InitializeSequences() {
    _sequenceMouseDownBase = defaultSequence();
    _sequenceMouseDownRewindBase = defaultSequence();
    _sequenceStartFirstAnimation = defaultSequence();
    _sequenceStartLastAnimation = defaultSequence();
}

void ModelAnimationBase::PlayAnimationForMouseDownAndEnter(bool isEnter) {
    if (_sequenceMouseDownBase.IsPlaying()) {
        if (!isEnter) return;
        _sequenceMouseDownBase.Complete();
    } else if (mt::Tween::IsTweening(gameObject())) {
        // Something else moves the model (its own scene): the touch waits its turn.
        return;
    }
    _sequenceMouseDownBase.Restart();
    for (const mt::Ref<TouchOffset>& layer : _touchLayers)
        if (TouchOffset* l = layer.Get()) l->Refresh();
    ReactionStarted()();
}

mt::Event<>& ModelAnimationBase::ReactionStarted() {
    static mt::Event<> event;
    return event;
}

void ModelAnimationBase::PlayRewindAnimationForMouseDownAndEnter() {
    if (!_sequenceMouseDownBase.IsPlaying()) return;
    _sequenceMouseDownBase.Pause();
    // The rewind turns back from where the reaction has the model now.
    for (const mt::Ref<TouchOffset>& layer : _touchLayers)
        if (TouchOffset* l = layer.Get()) l->Bake();
    _sequenceMouseDownRewindBase.Restart();
}

void ModelAnimationBase::PlayFirstAnimationForStart(float delay) {
    if (_firstStartBegins.taken()) ReplayBegins(true);
    _sequenceStartFirstAnimation.SetDelay(delay).Restart(true);
    SetTheScene(_firstStartBegins);
}

void ModelAnimationBase::PlayLastAnimationForStart(float delay) {
    if (_lastStartBegins.taken()) ReplayBegins(false);
    _sequenceStartLastAnimation.SetDelay(delay).Restart(true);
    SetTheScene(_lastStartBegins);
}

// The first play of a scene notes where every part of the model is; a replay puts them back there
// once the sequence has gone back to its start (which takes back what its relative tweens did),
// so it plays as the first play did.
void ModelAnimationBase::SetTheScene(ModelSnapshot& begins) {
    for (const mt::Ref<TouchOffset>& layer : _touchLayers)
        if (TouchOffset* l = layer.Get()) l->Remove();
    if (begins.taken()) {
        begins.Restore();
    } else {
        std::vector<mt::GameObject*> nodes;
        if (const auto* own = gameObject().GetComponent<ModelNodes>()) {
            for (const auto& n : own->nodes)
                if (mt::GameObject* o = n.Get()) nodes.push_back(o);
        } else {
            for (std::vector<mt::Transform*> stack{&transform()}; !stack.empty();) {
                mt::Transform* t = stack.back();
                stack.pop_back();
                nodes.push_back(&t->gameObject());
                for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
            }
        }
        begins.Take(nodes);
    }
    for (const mt::Ref<TouchOffset>& layer : _touchLayers)
        if (TouchOffset* l = layer.Get()) l->Refresh();
}

bool ModelAnimationBase::IsFirstAnimationPlaying() const { return _sequenceStartFirstAnimation.IsPlaying(); }

bool ModelAnimationBase::IslastAnimationPlaying() const { return _sequenceStartLastAnimation.IsPlaying(); }

void ModelAnimationBase::AppendUsualTouch(const mt::Vector3& punch, int vibrato) {
    _sequenceMouseDownBase.Append(mt::Tween::PunchRotation(TouchLayer(gameObject()), punch, _durationMouseDownBase, vibrato, 1.0f));
}

mt::Transform& ModelAnimationBase::TouchLayer(mt::GameObject& node) {
    TouchOffset& layer = TouchOffset::On(node);
    if (std::find(_touchLayers.begin(), _touchLayers.end(), &layer) == _touchLayers.end()) _touchLayers.push_back(&layer);
    return layer.standIn();
}

void ModelAnimationBase::AppendUsualRewind(const mt::Vector3& originalRotation) {
    _sequenceMouseDownRewindBase.Append(mt::Tween::Rotate(transform(), originalRotation, _durationRewindBase));
}

void ModelAnimationBase::CapturePoseAtStart(ModelPose& pose) {
    for (ModelPose* p : _poses)
        if (p == &pose) return;
    _poses.push_back(&pose);
}

void ModelAnimationBase::InitializeByModelHolderManager(ModelHolderManager* holder) { _modelHolderManager = holder; }
