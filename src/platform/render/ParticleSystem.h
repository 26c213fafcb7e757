#pragma once
// CPU particles: emission over time and in bursts, a start lifetime, speed, size and colour
// per particle, gravity, and fade-out at the end of life. Simulates in Update, so headless runs
// behave exactly like drawn ones. Each system has its own random stream, which keeps the
// game's random numbers independent of the effects.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace mt {

struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant is a range of one value
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;  // seconds after the start of each cycle
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleShape {
    Point,   // from the origin, along +Z
    Cone,    // from a disc of shapeRadius, spreading shapeAngle degrees around +Z
    Sphere,  // from inside a sphere of shapeRadius, outwards
    Box,     // from inside a box of shapeBox, along +Z
};
enum class ParticleSpace { Local, World };
enum class ParticleRenderMode {
    Billboard,  // round soft dots facing the camera
    Confetti,   // small paper rectangles tumbling about their own axis
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Vector3 axis;  // tumble axis (confetti)
    Color color;
    float size;
    float rotation;         // degrees
    float angularVelocity;  // degrees per second
    float lifetime;
    float age;
};

class ParticleSystem : public Renderer {
public:
    // At most this many particles live in the game at once, over every effect of a board:
    // emission past it waits, so a frame's particle work (and its drawing) stays bounded.
    static constexpr int kMaxLiveParticles = 4096;
    static int liveParticles();

    ParticleSystem();
    ~ParticleSystem() override;

    // Main settings.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = false;
    float startDelay = 0;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    FloatRange startRotation{0.0f};
    FloatRange angularVelocity{0.0f};
    // Each new particle takes one of these colours at random.
    std::vector<Color> startColors{Color(1, 1, 1, 1)};
    float gravityModifier = 0;  // times 9.81 units/s^2 downwards (world -Y)
    float drag = 0;             // fraction of velocity lost per second
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::World;

    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;
    float shapeRadius = 0.5f;
    Vector3 shapeBox{1, 1, 1};

    // Over lifetime.
    float fadeOutFraction = 0.3f;  // alpha falls to 0 over this last part of life
    float endSizeFactor = 1.0f;    // size at the end of life, relative to the start size

    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    uint64_t randomSeed = 0;  // 0: a seed of its own

    void Awake() override;
    void Update() override;

    // Starts emitting from the beginning of a cycle; living particles stay.
    void Play();
    // Ends emission; living particles finish their lives unless cleared.
    void Stop(bool clear = false);
    void Clear();
    // Emits count particles now, playing or not.
    void Emit(int count);
    // Advances the simulation by dt seconds (Update does this with the frame's delta).
    void Simulate(float dt);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && _emitting; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // The most particles these settings keep alive at once, at most maxParticles: what the
    // rate emits over the longest lifetime and a long frame more, and every burst of the
    // cycles that can overlap.
    int PeakCount() const;
    const std::vector<Particle>& particles() const { return _particles; }
    // Colour and size of a particle as drawn, after fading and sizing over its life.
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

private:
    float RandomUnit();
    float Pick(const FloatRange& r) { return r.min + (r.max - r.min) * RandomUnit(); }
    void EmitOne();
    void StartCycle();

    std::vector<Particle> _particles;
    std::vector<int> _burstCyclesDone;
    uint64_t _rng = 0;
    float _time = 0;  // since Play, including the start delay
    float _emitCarry = 0;
    bool _playing = false;
    bool _emitting = false;
};

}  // namespace mt
