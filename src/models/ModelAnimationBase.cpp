#include "models/ModelAnimationBase.h"

#include "board/GameManager.h"
#include "models/ModelHolderManager.h"
#include "platform/core/GameObject.h"

void ModelAnimationBase::Awake() {
    if (ModelHolderManager* holder = gameObject().GetComponentInParent<ModelHolderManager>()) {
        _modelHolderManager = holder;
        holder->InitializeAnimationBase(this);
    }
    _transformsOfObjectInCurrentPlaceHolder.push_back(&gameObject());
    InitializeSequences();
}

void ModelAnimationBase::InitializeSequences() {}

void ModelAnimationBase::PlayAnimationForMouseDownAndEnter(bool /*isEnter*/) {
    if (GameManager* game = GameManager::Instance()) game->MediumVibration();
}

void ModelAnimationBase::PlayRewindAnimationForMouseDownAndEnter() {}

void ModelAnimationBase::PlayFirstAnimationForStart(float /*delay*/) {}

void ModelAnimationBase::PlayLastAnimationForStart(float /*delay*/) {}

bool ModelAnimationBase::IsFirstAnimationPlaying() const { return false; }

bool ModelAnimationBase::IslastAnimationPlaying() const { return false; }
