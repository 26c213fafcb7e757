/*
 * Passes calls from the cell to the one model it refers to, and answers with a neutral value when
 * there is none: an empty list, zero or false. The link runs both ways and can be made from either
 * side: this Awake hands the holder to a model already set, and a model's own Awake finds its
 * holder and registers through InitializeAnimationBase. The particle effect is independent of the
 * model.
 */
#include "models/ModelHolderManager.h"

#include "models/ModelAnimationBase.h"
#include "platform/render/ParticleSystem.h"

void ModelHolderManager::Awake() {
    if (ModelAnimationBase* model = _modelAnimationBase.Get()) model->InitializeByModelHolderManager(this);
}

// Returns a copy, so changing it leaves the model's list alone. The model adds its own object in
// its Awake; before that the list is empty.
std::vector<mt::GameObject*> ModelHolderManager::TransformsOfObjectInCurrentPlaceHolder() const {
    ModelAnimationBase* model = _modelAnimationBase.Get();
    return model ? model->GetTransformsOfObjectInCurrentPlaceHolder() : std::vector<mt::GameObject*>{};
}

void ModelHolderManager::PlayAnimationForMouseDownAndEnter(bool isEnter) {
    if (ModelAnimationBase* model = _modelAnimationBase.Get()) model->PlayAnimationForMouseDownAndEnter(isEnter);
}

void ModelHolderManager::PlayRewindAnimationForMouseDownAndEnter() {
    if (ModelAnimationBase* model = _modelAnimationBase.Get()) model->PlayRewindAnimationForMouseDownAndEnter();
}

void ModelHolderManager::PlayFirstAnimationForStart(float delay) {
    if (ModelAnimationBase* model = _modelAnimationBase.Get()) model->PlayFirstAnimationForStart(delay);
}

void ModelHolderManager::PlayLastAnimationForStart(float delay) {
    if (ModelAnimationBase* model = _modelAnimationBase.Get()) model->PlayLastAnimationForStart(delay);
}

// Zero can also be a model's real setting, so use HasModel to tell the two apart.
float ModelHolderManager::GetFirstStartAnimationDuration() const {
    const ModelAnimationBase* model = _modelAnimationBase.Get();
    return model ? model->GetFirstStartAnimationDuration() : 0.0f;
}

float ModelHolderManager::GetLastStartAnimationDuration() const {
    const ModelAnimationBase* model = _modelAnimationBase.Get();
    return model ? model->GetLastStartAnimationDuration() : 0.0f;
}

bool ModelHolderManager::IsFirstAnimationPlaying() const {
    const ModelAnimationBase* model = _modelAnimationBase.Get();
    return model && model->IsFirstAnimationPlaying();
}

bool ModelHolderManager::IsLastAnimationPlaying() const {
    const ModelAnimationBase* model = _modelAnimationBase.Get();
    return model && model->IslastAnimationPlaying();
}

void ModelHolderManager::SetTransformOfNextPlaceHolder(const std::vector<mt::GameObject*>& objects) {
    if (ModelAnimationBase* model = _modelAnimationBase.Get()) model->SetTransformOfNextPlaceHolder(objects);
}

void ModelHolderManager::PlayParticleEffect() {
    if (mt::ParticleSystem* particle = _particle.Get()) particle->Play();
}

void ModelHolderManager::StopParticleEffect() {
    if (mt::ParticleSystem* particle = _particle.Get()) particle->Stop();
}

// The latest model to register replaces the earlier one, which still keeps its own reference to
// this holder.
void ModelHolderManager::InitializeAnimationBase(ModelAnimationBase* model) { _modelAnimationBase = model; }
