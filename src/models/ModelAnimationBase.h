#pragma once
// The model on a cell: it builds four reusable sequences once (the touch reaction, its rewind,
// and two start scenes) and replays them on request. Concrete models fill the sequences; each
// builder's default is the usual one (a punch of the model's rotation for the touch, a turn back
// to where it started for the rewind, nothing for the start scenes), so a class writes only the
// scenes that are its own.
#include <string>
#include <string_view>
#include <vector>

#include "models/ModelField.h"
#include "models/ModelSnapshot.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SmallVector.h"
#include "platform/tween/Sequence.h"

class ModelHolderManager;
class TouchOffset;

class ModelAnimationBase : public mt::Component {
public:
    // Editor settings, seconds.
    float _durationMouseDownBase = 1.0f;
    float _durationFirstStartBase = 0.5f;
    float _durationSecondStartBase = 0.5f;
    float _durationRewindBase = 0.2f;
    // The usual touch: a punch of the model's own rotation, with this many shakes.
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;

    void Awake() override;
    // Captures the start values (the model's rotation, every pose, then the class's own), then
    // builds the four sequences once.
    void Start() override;
    void OnDestroy() override;

    void PlayAnimationForMouseDownAndEnter(bool isEnter);
    // Raised whenever a model's touch reaction starts; the board answers it with a pulse and the
    // touch sound (models know nothing of the board).
    static mt::Event<>& ReactionStarted();
    void PlayRewindAnimationForMouseDownAndEnter();
    void PlayFirstAnimationForStart(float delay);
    void PlayLastAnimationForStart(float delay);
    float GetFirstStartAnimationDuration() const { return _durationFirstStartBase; }
    float GetLastStartAnimationDuration() const { return _durationSecondStartBase; }
    bool IsFirstAnimationPlaying() const;
    bool IslastAnimationPlaying() const;

    void SetTransformOfNextPlaceHolder(const std::vector<mt::GameObject*>& objects) {
        _transformsOfObjectInNextPlaceHolder = objects;
    }
    std::vector<mt::GameObject*> GetTransformsOfObjectInCurrentPlaceHolder() const {
        return _transformsOfObjectInCurrentPlaceHolder;
    }
    void InitializeByModelHolderManager(ModelHolderManager* holder);
    ModelHolderManager* Holder() const { return _modelHolderManager.Get(); }
    // The class name the prefab built it as (read-outs), or the prefab's own name for a class
    // that several models share (TweenToEndPose); empty for a model made in code.
    std::string_view ModelClassName() const { return _modelClassName; }
    void SetModelClassName(std::string_view name) { _modelClassName = name; }
    // Read-only views of the four sequences, for the sim's read-outs and tests.
    const mt::Sequence& SequenceMouseDown() const { return _sequenceMouseDownBase; }
    const mt::Sequence& SequenceMouseDownRewind() const { return _sequenceMouseDownRewindBase; }
    const mt::Sequence& SequenceStartFirst() const { return _sequenceStartFirstAnimation; }
    const mt::Sequence& SequenceStartLast() const { return _sequenceStartLastAnimation; }
    // A pose field of this model, read when it starts (the prefab reader calls it as it sets one).
    void CapturePoseAtStart(ModelPose& pose);

protected:
    // Reads what the sequences start from, beyond the rotation and the poses the base reads.
    virtual void InitializeAllGlobalVariables() {}
    virtual void InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }
    virtual void InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }
    virtual void InitializeSequenceStartFirst() {}
    virtual void InitializeSequenceStartLast() {}
    // A start scene (the first, or the last) plays again: ends what its last play left running on
    // its own (a stand-alone turn, a paused wiggle), before the model's parts go back to where the
    // first play began.
    virtual void ReplayBegins(bool /*first*/) {}

    // The usual touch reaction: a punch of the model's own rotation, and the rewind that turns it
    // back to where it was captured.
    void AppendUsualTouch(const mt::Vector3& punch, int vibrato);
    // What a touch reaction's tweens of a node target: a layer over the node that plays about
    // wherever the node is (a scene may move it meanwhile) and ends leaving it there.
    mt::Transform& TouchLayer(mt::GameObject& node);
    void AppendUsualRewind(const mt::Vector3& originalRotation);

    mt::Sequence _sequenceMouseDownBase;
    mt::Sequence _sequenceMouseDownRewindBase;
    mt::Sequence _sequenceStartFirstAnimation;
    mt::Sequence _sequenceStartLastAnimation;
    mt::Ref<ModelHolderManager> _modelHolderManager;
    std::vector<mt::GameObject*> _transformsOfObjectInNextPlaceHolder;
    std::vector<mt::GameObject*> _transformsOfObjectInCurrentPlaceHolder;
    // The model's own rotation when it started (world Euler degrees): where the rewind turns back to.
    mt::Vector3 _orginalRotation{0};

private:
    std::string _modelClassName;
    std::vector<mt::Ref<TouchOffset>> _touchLayers;
    // Where the model's parts were when each start scene first played.
    ModelSnapshot _firstStartBegins, _lastStartBegins;
    void SetTheScene(ModelSnapshot& begins);
    mt::SmallVector<ModelPose*, 4> _poses;
    void InitializeSequences();
    mt::Sequence defaultSequence();
};
