/*
 * Calls Play on each listed particle system, skipping references that resolve to null.
 */
#include "board/LevelFinishParticleManager.h"

#include "platform/render/ParticleSystem.h"

void LevelFinishParticleManager::PlayParticleEffects() {
    for (const mt::Ref<mt::ParticleSystem>& effect : _partcicleSystems)
        if (mt::ParticleSystem* p = effect.Get()) p->Play();
}
