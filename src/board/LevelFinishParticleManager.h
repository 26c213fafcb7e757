#pragma once
// The particle effects of a won level.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mt {
class ParticleSystem;
}

class LevelFinishParticleManager : public mt::Component {
public:
    // Scene setting.
    std::vector<mt::Ref<mt::ParticleSystem>> _partcicleSystems;

    void PlayParticleEffects();
};
