/*
 * Runs a particle effect on the CPU: Update hands the frame's delta to Simulate, which first ages
 * and moves the living particles and then emits from the rate and the bursts, so new ones begin at
 * age 0. Emission goes through Emit to EmitOne, which checks the system's own limit and a live
 * count shared by all systems. Code that adds or removes particles must keep that shared count in
 * step with _particles. Timed emission needs Play first; Emit works without it.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace mt {
namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;

// Longest frame the peak allows for: a frame's emission arrives before that frame's deaths.
constexpr float kLongFrame = 0.1f;

int& Live() {
    static int live = 0;
    return live;
}

// The odd step gives each unseeded system a different start value, in an order that repeats from
// run to run.
uint64_t NextSeed() {
    static uint64_t counter = 0x9E3779B97F4A7C15ull;
    counter += 0x9E3779B97F4A7C15ull;
    return counter;
}
}  // namespace

ParticleSystem::ParticleSystem() : Renderer(RendererKind::Particles) {}

// Particles still alive here would otherwise stay in the shared count and take room from other
// systems for good.
ParticleSystem::~ParticleSystem() { Live() -= static_cast<int>(_particles.size()); }

int ParticleSystem::liveParticles() { return Live(); }

int ParticleSystem::PeakCount() const {
    const double life = std::max(0.0f, startLifetime.max);
    double n = std::ceil(std::max(0.0f, rateOverTime) * (life + kLongFrame)) + 1;
    // Bursts of a looping effect overlap when its particles outlive a cycle.
    const double cycles = loop && duration > 0 ? std::max(1.0, std::ceil((life + kLongFrame) / duration)) : 1;
    // With a 5 s cycle and a 5 s lifetime, 5.1 / 5 rounds up to 2 overlapping cycles, so a single
    // burst of 30 counts as 60.
    for (const ParticleBurst& b : bursts) n += cycles * std::max(0, b.count) * std::max(1, b.cycles);
    // The cap is applied in double, because a huge rate could exceed what an int holds.
    return static_cast<int>(std::min<double>(n, std::max(0, maxParticles)));
}
void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

float ParticleSystem::RandomUnit() {
    // Zero means not seeded yet. The shifts never turn a non-zero state into zero, so seeding
    // happens once and a later change of randomSeed has no effect.
    if (_rng == 0) _rng = randomSeed != 0 ? randomSeed : NextSeed();
    // xorshift64*
    _rng ^= _rng >> 12;
    _rng ^= _rng << 25;
    _rng ^= _rng >> 27;
    const uint64_t r = _rng * 2685821657736338717ull;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::StartCycle() {
    _burstCyclesDone.assign(bursts.size(), 0);
    _emitCarry = 0;
}

void ParticleSystem::Play() {
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    _time = 0;
    _particles.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    StartCycle();
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    Live() -= static_cast<int>(_particles.size());
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    // No more tries than there is room: a long frame at a high rate asks for many.
    const int room = std::min(maxParticles - static_cast<int>(_particles.size()), kMaxLiveParticles - Live());
    for (int i = 0; i < std::min(count, room); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(_particles.size()) >= maxParticles || Live() >= kMaxLiveParticles) return;
    Vector3 pos(0), dir(0, 0, 1);
    switch (shape) {
        case ParticleShape::Point: break;
        case ParticleShape::Cone: {
            const float a = 2 * kPi * RandomUnit();
            // The square root spreads points evenly over the disc; a plain random radius would
            // crowd them at the centre.
            const float r = shapeRadius * std::sqrt(RandomUnit());
            pos = {std::cos(a) * r, std::sin(a) * r, 0};
            // Spread grows towards the rim, as from the tip of a cone behind the disc.
            const float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * kPi / 180.0f);
            // Without a disc there is no rim to measure against, so a random factor fills the cone
            // instead.
            const float rimFactor = shapeRadius > 0 ? r / shapeRadius : RandomUnit();
            dir = glm::normalize(Vector3(std::cos(a) * spread * rimFactor, std::sin(a) * spread * rimFactor, 1));
            break;
        }
        case ParticleShape::Sphere: {
            // A uniform z with a uniform angle gives evenly spread directions, and the cube root
            // below fills the volume evenly.
            const float z = RandomUnit() * 2 - 1;
            const float a = 2 * kPi * RandomUnit();
            const float s = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {std::cos(a) * s, std::sin(a) * s, z};
            pos = dir * (shapeRadius * std::cbrt(RandomUnit()));
            break;
        }
        case ParticleShape::Box:
            pos = (Vector3(RandomUnit(), RandomUnit(), RandomUnit()) - 0.5f) * shapeBox;
            break;
    }
    Particle p{};
    p.velocity = dir * Pick(startSpeed);
    p.position = pos;
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = transform();
        const Matrix4 m = t.LocalToWorldMatrix();
        p.position = Vector3(m * Vector4(pos, 1));
        // Velocity is only rotated, so the object's scale moves the spawn point but leaves the
        // speed alone.
        p.velocity = t.rotation() * p.velocity;
    }
    const Vector3 axis(RandomUnit() * 2 - 1, RandomUnit() * 2 - 1, RandomUnit() * 2 - 1);
    // A nearly zero vector has no usable direction to normalise, hence the fixed axis.
    p.axis = glm::length(axis) > 1e-3f ? glm::normalize(axis) : Vector3(0, 0, 1);
    const size_t colours = startColors.size();
    p.color = colours == 0 ? Color() : startColors[std::min(colours - 1, static_cast<size_t>(RandomUnit() * static_cast<float>(colours)))];
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    // The floor keeps age / lifetime from dividing by zero in CurrentColor and CurrentSize.
    p.lifetime = std::max(1e-4f, Pick(startLifetime));
    p.age = 0;
    _particles.push_back(p);
    ++Live();
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move what is alive.
    const Vector3 g(0, -kGravity * gravityModifier, 0);
    // Clamped so that strong drag stops a particle rather than reversing it: drag 2 over 0.6 s
    // would give -0.2.
    const float keep = std::max(0.0f, 1 - drag * dt);
    Vector3 gLocal = g;
    // Local particles turn with the object, so gravity is turned the opposite way to keep pulling
    // down in the world.
    if (simulationSpace == ParticleSpace::Local)
        gLocal = glm::inverse(transform().rotation()) * g;
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still updated
            // this frame. Removal is cheap but does not keep the order.
            p = _particles.back();
            _particles.pop_back();
            --Live();
            continue;
        }
        p.velocity = (p.velocity + gLocal * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    // Checked after the ageing loop, so particles left by Stop still finish their lives.
    if (!_playing) return;
    if (_emitting) {
        const float before = _time - startDelay;
        _time += dt;
        const float now = _time - startDelay;
        if (now >= 0) {
            // Only the part of the frame after the start delay emits: a step from 0.1 s before it
            // to 0.1 s after counts as 0.1 s.
            const float from = std::max(0.0f, before);
            _emitCarry += rateOverTime * (now - from);
            const int n = static_cast<int>(_emitCarry);
            // The fraction carries over, so 10 per second at 60 frames per second yields about one
            // particle every six frames.
            _emitCarry -= static_cast<float>(n);
            Emit(n);
            for (size_t b = 0; b < bursts.size(); ++b) {
                const ParticleBurst& burst = bursts[b];
                // Loops because one frame can cover several repeats: with time 0 and interval
                // 0.01, a first frame of 0.016 s fires two.
                while (_burstCyclesDone[b] < std::max(1, burst.cycles) &&
                       now >= burst.time + static_cast<float>(_burstCyclesDone[b]) * burst.interval) {
                    Emit(burst.count);
                    ++_burstCyclesDone[b];
                }
            }
            if (now >= duration) {
                if (loop) {
                    // Subtracting rather than zeroing keeps the overshoot, so cycles do not drift;
                    // the start delay stays in _time and is not waited for again.
                    _time -= duration;
                    StartCycle();
                } else {
                    _emitting = false;
                }
            }
        }
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.color;
    const float t = p.age / p.lifetime;
    // With a fraction of 0.3, a particle at 0.85 of its life has 0.15 / 0.3, half its alpha.
    if (fadeOutFraction > 0 && t > 1 - fadeOutFraction) c.a *= std::clamp((1 - t) / fadeOutFraction, 0.0f, 1.0f);
    return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    const float t = p.age / p.lifetime;
    return p.size * (1 + (endSizeFactor - 1) * t);
}

}  // namespace mt
