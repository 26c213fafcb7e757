#pragma once
// The holder of a cell's model: forwards the cell's touch reaction and the start sequences to the
// model under it, and plays the holder's particle effect for the model's sequences.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mt {
class ParticleSystem;
}
class ModelAnimationBase;

class ModelHolderManager : public mt::Component {
public:
    // Scene settings.
    mt::Ref<ModelAnimationBase> _modelAnimationBase;
    mt::Ref<mt::ParticleSystem> _particle;

    void Awake() override;

    std::vector<mt::GameObject*> TransformsOfObjectInCurrentPlaceHolder() const;
    void InitializeAnimationBase(ModelAnimationBase* model);
    bool HasModel() const { return static_cast<bool>(_modelAnimationBase); }

    void PlayAnimationForMouseDownAndEnter(bool isEnter);
    void PlayRewindAnimationForMouseDownAndEnter();
    void PlayFirstAnimationForStart(float delay);
    void PlayLastAnimationForStart(float delay);
    float GetFirstStartAnimationDuration() const;
    float GetLastStartAnimationDuration() const;
    // Without a model nothing plays.
    bool IsFirstAnimationPlaying() const;
    bool IsLastAnimationPlaying() const;
    // Without a model there is nowhere to keep it; it is dropped.
    void SetTransformOfNextPlaceHolder(const std::vector<mt::GameObject*>& objects);
    void PlayParticleEffect();
    void StopParticleEffect();
};
