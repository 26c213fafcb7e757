#include "board/LevelFinishParticleManager.h"

void LevelFinishParticleManager::PlayParticleEffects() {}
