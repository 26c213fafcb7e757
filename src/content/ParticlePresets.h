#pragma once
// Particle effects by name, for prefab files: "dust", "pour" (a liquid in the prefab's colour),
// "smoke", "fire", "sparkle". A preset sets every setting; a prefab may then change the colour,
// the emission rate and the start lifetime (both tweenable later), the size, speed and looping.
// The effect emits along its node's +Z: turn the node to aim it (a pour points down).
#include <string_view>
#include <vector>

namespace mt {
class ParticleSystem;
}

class ParticlePresets {
public:
    // False, leaving the effect alone, for a name that is not a preset.
    static bool Apply(std::string_view name, mt::ParticleSystem& effect);
    static const std::vector<std::string_view>& Names();
};
