/*
 * Turns a preset name into settings on an existing particle system. Each preset is a plain
 * function that writes its numbers; a table pairs it with its name, and both Apply and Names walk
 * that table, so a new effect needs one function and one row. Apply writes the shared settings
 * first and runs the preset after them, so a preset may override them.
 */
#include "content/ParticlePresets.h"

#include "platform/render/ParticleSystem.h"

namespace {

// One puff: with a rate of 0 and no loop, the burst is the sole source. Slightly negative gravity
// lets it drift up while it swells, a size of 0.26 growing to about 0.47 at the factor 1.8.
void Dust(mt::ParticleSystem& p) {
    p.loop = false;
    p.duration = 0.4f;
    p.rateOverTime = 0;
    p.bursts = {{0, 14, 1, 0.01f}};
    p.startLifetime = {0.6f, 1.0f};
    p.startSpeed = {0.4f, 1.0f};
    p.startSize = {0.14f, 0.26f};
    p.startColors = {{0.86f, 0.80f, 0.68f, 0.8f}, {0.76f, 0.70f, 0.60f, 0.8f}};
    p.shape = mt::ParticleShape::Sphere;
    p.shapeRadius = 0.3f;
    p.gravityModifier = -0.01f;
    p.drag = 2.0f;
    p.endSizeFactor = 1.8f;
    p.fadeOutFraction = 0.7f;
}

void Pour(mt::ParticleSystem& p) {
    p.loop = true;
    p.duration = 1.0f;
    p.rateOverTime = 50;
    p.startLifetime = {0.45f};
    p.startSpeed = {0.8f, 1.1f};
    p.startSize = {0.07f, 0.11f};
    p.startColors = {{0.95f, 0.65f, 0.15f, 0.9f}};
    p.shape = mt::ParticleShape::Cone;
    p.shapeAngle = 4;
    p.shapeRadius = 0.03f;
    p.gravityModifier = 0.5f;
    p.endSizeFactor = 0.8f;
    p.fadeOutFraction = 0.2f;
}

void Smoke(mt::ParticleSystem& p) {
    p.loop = true;
    p.duration = 2.0f;
    // 10 a second, living at most 1.8 s, keeps about 18 alive, well under the cap of 200 that
    // Apply sets.
    p.rateOverTime = 10;
    p.startLifetime = {1.2f, 1.8f};
    p.startSpeed = {0.3f, 0.6f};
    p.startSize = {0.14f, 0.22f};
    p.startColors = {{0.62f, 0.62f, 0.64f, 0.6f}, {0.72f, 0.72f, 0.74f, 0.5f}};
    p.shape = mt::ParticleShape::Cone;
    p.shapeAngle = 15;
    p.shapeRadius = 0.05f;
    p.gravityModifier = -0.03f;
    p.endSizeFactor = 2.5f;
    p.fadeOutFraction = 0.6f;
}

void Fire(mt::ParticleSystem& p) {
    p.loop = true;
    p.duration = 1.0f;
    p.rateOverTime = 30;
    p.startLifetime = {0.35f, 0.6f};
    p.startSpeed = {0.5f, 0.9f};
    p.startSize = {0.1f, 0.18f};
    p.startColors = {{1.0f, 0.55f, 0.1f, 0.95f}, {1.0f, 0.8f, 0.2f, 0.95f}, {0.95f, 0.3f, 0.1f, 0.9f}};
    p.shape = mt::ParticleShape::Cone;
    p.shapeAngle = 12;
    p.shapeRadius = 0.08f;
    p.gravityModifier = -0.1f;
    // Flames shrink as they age, a 0.18 one ending near 0.05, where smoke grows.
    p.endSizeFactor = 0.3f;
    p.fadeOutFraction = 0.4f;
}

void Sparkle(mt::ParticleSystem& p) {
    p.loop = false;
    p.duration = 0.3f;
    p.rateOverTime = 0;
    p.bursts = {{0, 18, 1, 0.01f}};
    p.startLifetime = {0.4f, 0.8f};
    p.startSpeed = {1.0f, 2.2f};
    p.startSize = {0.05f, 0.1f};
    p.startColors = {{1.0f, 0.95f, 0.55f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    p.shape = mt::ParticleShape::Sphere;
    p.shapeRadius = 0.1f;
    p.gravityModifier = 0.3f;
    p.drag = 1.0f;
    p.endSizeFactor = 0.4f;
    p.fadeOutFraction = 0.5f;
}

struct Preset {
    std::string_view name;
    void (*apply)(mt::ParticleSystem&);
};
constexpr Preset kPresets[] = {{"dust", Dust}, {"pour", Pour}, {"smoke", Smoke}, {"fire", Fire}, {"sparkle", Sparkle}};

}  // namespace

bool ParticlePresets::Apply(std::string_view name, mt::ParticleSystem& effect) {
    for (const Preset& p : kPresets) {
        if (p.name != name) continue;
        // Pour, smoke and fire set no bursts, so a burst left from dust or sparkle would fire
        // along with their steady stream.
        effect.bursts.clear();
        effect.playOnAwake = false;
        effect.maxParticles = 200;
        p.apply(effect);
        return true;
    }
    return false;
}

const std::vector<std::string_view>& ParticlePresets::Names() {
    // Built once, on the first call, in table order; the views point at string literals, so they
    // stay valid.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Preset& p : kPresets) out.push_back(p.name);
        return out;
    }();
    return names;
}
