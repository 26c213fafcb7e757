/*
 * Checks how particles are born, counted and removed, by stepping an engine frame by frame and
 * reading the counts back. The tests build effects through one helper that turns steady emission
 * off, set what they need, and then either play the effect or emit directly. Effects also share a
 * static count of live particles, so destroying or clearing one changes what the others may emit.
 * The expected numbers rest on 60 frames a second: 30 steps are half a second.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../core/TestEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace mt {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // The rate is zeroed so that a test's own bursts, rate or Emit calls are the sole source of
    // particles. The one second lifetime and the cap of 500 are the base for the counts below;
    // tests that need others overwrite them before playing.
    ParticleSystem* Make() {
        auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startLifetime = 1.0f;
        ps->maxParticles = 500;
        return ps;
    }
    Engine engine;
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitOnlyWhilePlaying) {
    ParticleSystem* ps = Make();
    ps->bursts.push_back({0, 40, 1, 0});
    // Start time, count, cycles and interval: 10 particles at 0.5 s and 10 more at 0.6 s.
    ps->bursts.push_back({0.5f, 10, 2, 0.1f});
    ps->rateOverTime = 60;
    test::StepFrames(engine, 10);
    EXPECT_EQ(ps->particleCount(), 0) << "nothing before Play";

    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    test::StepFrames(engine, 1);
    // The burst at time 0 gives 40, and a rate of 60 a second gives one particle in the first
    // frame.
    EXPECT_EQ(ps->particleCount(), 40 + 1);
    test::StepFrames(engine, 29);  // 0.5 s: first cycle of the second burst
    EXPECT_EQ(ps->particleCount(), 40 + 30 + 10);
    test::StepFrames(engine, 6);  // 0.6 s: its second cycle
    EXPECT_EQ(ps->particleCount(), 40 + 36 + 20);

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    const int left = ps->particleCount();
    test::StepFrames(engine, 6);
    EXPECT_LE(ps->particleCount(), left) << "no emission after Stop";
    // The oldest particles are about 0.7 s old here, so another second takes even the youngest
    // past its one second lifetime.
    test::StepFrames(engine, 60);
    EXPECT_EQ(ps->particleCount(), 0) << "living particles end at their lifetime";
    EXPECT_TRUE(ps->isStopped());
}

// The peak an effect's settings promise is never passed, and is not far above what it reaches
// (lifetimes are random, so the longest are seldom all alive at once).
TEST_F(ParticleSystemTest, PeakCountBoundsWhatAnEffectKeepsAlive) {
    struct Case {
        const char* what;
        float rate;
        FloatRange lifetime;
        std::vector<ParticleBurst> bursts;
        float duration;
    };
    // In the last case a 0.5 s cycle is much shorter than the 2 s lifetime. When the effect loops,
    // four cycles of 2 x 20 burst particles are alive together, 160, besides 10 x 2 from the rate;
    // a bound that counted a single cycle would be passed.
    const Case cases[] = {
        {"steady rate", 60, {0.5f, 1.0f}, {}, 5},
        {"high rate, short life", 500, {0.4f}, {}, 5},
        {"bursts only", 0, {0.6f, 1.0f}, {{0, 14, 1, 0.01f}}, 5},
        {"bursts of short cycles overlap", 10, {2.0f}, {{0, 20, 2, 0.1f}}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = Make();
        ps->rateOverTime = c.rate;
        ps->startLifetime = c.lifetime;
        ps->bursts = c.bursts;
        ps->duration = c.duration;
        ps->Play();
        int most = 0;
        // 240 frames are 4 s, twice the longest lifetime, so the count has levelled off before the
        // end.
        for (int frame = 0; frame < 240; ++frame) {
            test::StepFrames(engine, 1);
            most = std::max(most, ps->particleCount());
        }
        EXPECT_LE(most, ps->PeakCount());
        // The bound may be at most twice the peak seen, which stops a uselessly high estimate from
        // passing.
        EXPECT_GE(most * 2, ps->PeakCount());
        // The step lets the destruction take effect, so this case's particles leave the shared
        // count before the next case; the check after the loop depends on it.
        GameObject::Destroy(&ps->gameObject());
        test::StepFrames(engine, 1);
    }
    EXPECT_EQ(ParticleSystem::liveParticles(), 0);
}

// However many effects play, the game keeps at most its budget of particles alive; the room
// that ended effects leave is taken up again.
TEST_F(ParticleSystemTest, AllEffectsTogetherKeepToTheLiveBudget) {
    std::vector<ParticleSystem*> effects;
    for (int i = 0; i < 40; ++i) {
        ParticleSystem* ps = Make();
        // At 500 a second an effect alone reaches its cap of 200 in 0.4 s, and together the 40
        // effects ask for 8000. The 10 s lifetime outlasts the whole test, so no particle dies of
        // age and blurs the sums.
        ps->rateOverTime = 500;
        ps->startLifetime = 10.0f;
        ps->maxParticles = 200;
        ps->Play();
        effects.push_back(ps);
    }
    test::StepFrames(engine, 120);
    EXPECT_EQ(ParticleSystem::liveParticles(), ParticleSystem::kMaxLiveParticles);
    int sum = 0;
    for (ParticleSystem* ps : effects) sum += ps->particleCount();
    EXPECT_EQ(sum, ParticleSystem::kMaxLiveParticles);
    // Taken before the effects are destroyed, as it sets how far the live count may drop.
    const int firstTen = [&] {
        int n = 0;
        for (int i = 0; i < 10; ++i) n += effects[static_cast<size_t>(i)]->particleCount();
        return n;
    }();
    for (int i = 0; i < 10; ++i) GameObject::Destroy(&effects[static_cast<size_t>(i)]->gameObject());
    test::StepFrames(engine, 1);
    EXPECT_LE(ParticleSystem::liveParticles(), ParticleSystem::kMaxLiveParticles);
    EXPECT_GE(ParticleSystem::liveParticles(), ParticleSystem::kMaxLiveParticles - firstTen);
    test::StepFrames(engine, 60);
    // The 30 effects left can hold 30 x 200 = 6000, so the lower of that and the budget is
    // reached.
    EXPECT_EQ(ParticleSystem::liveParticles(), std::min(ParticleSystem::kMaxLiveParticles, 30 * 200));
    const int before = ParticleSystem::liveParticles();
    const int cleared = effects[20]->particleCount();
    effects[20]->Clear();
    // Clear gives its particles back at once, with no step between.
    EXPECT_EQ(ParticleSystem::liveParticles(), before - cleared);
}

// A rate of 20 for 0.5 s gives 10 particles; the tolerance of one allows for rounding at the frame
// edges. Emission ends with the duration, but the effect counts as playing until the last
// particle's one second is over.
TEST_F(ParticleSystemTest, OneShotEndsAfterItsDurationAndLastParticle) {
    ParticleSystem* ps = Make();
    ps->loop = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 20;
    ps->Play();
    test::StepFrames(engine, 30);
    const int emitted = ps->particleCount();
    EXPECT_NEAR(emitted, 10, 1);
    test::StepFrames(engine, 10);
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    test::StepFrames(engine, 60);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // Play again starts a fresh cycle.
    ps->Play();
    test::StepFrames(engine, 30);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
}

TEST_F(ParticleSystemTest, GravityFadeAndStartValuesShapeEachParticle) {
    ParticleSystem* ps = Make();
    ps->gravityModifier = 1;
    ps->startSpeed = FloatRange(0.0f);
    ps->startSize = FloatRange(0.2f, 0.4f);
    ps->startColors = {Color(1, 0, 0), Color(0, 0, 1)};
    ps->fadeOutFraction = 0.5f;
    // Emit needs no Play, and the particles still age and fall as the engine steps. With 200 of
    // them, missing one of the two colours by chance is practically impossible.
    ps->Emit(200);
    EXPECT_EQ(ps->particleCount(), 200);
    test::StepFrames(engine, 30);
    bool sawRed = false, sawBlue = false;
    for (const Particle& p : ps->particles()) {
        EXPECT_LT(p.position.y, -0.5f) << "falls under gravity";
        EXPECT_GE(p.size, 0.2f);
        EXPECT_LE(p.size, 0.4f);
        sawRed |= p.color == Color(1, 0, 0);
        sawBlue |= p.color == Color(0, 0, 1);
        EXPECT_NEAR(ps->CurrentColor(p).a, 1.0f, 0.05f) << "half-way: the fade is only starting";
    }
    EXPECT_TRUE(sawRed && sawBlue);
    // 52 frames are about 0.87 s of a 1 s life. The fade covers the last half, so a linear one
    // would leave an alpha near 0.27.
    test::StepFrames(engine, 22);
    for (const Particle& p : ps->particles()) EXPECT_LT(ps->CurrentColor(p).a, 0.5f);
}

TEST_F(ParticleSystemTest, EffectsDrawNothingFromTheGamesRandomStream) {
    Random::Seed(7);
    const int expected = Random::Range(0, 1000000);
    Random::Seed(7);
    ParticleSystem* ps = Make();
    ps->Emit(50);
    // The same seed must give the same number although 50 particles were emitted in between; a
    // draw from the shared stream would shift it.
    EXPECT_EQ(Random::Range(0, 1000000), expected);
    // And the cap holds.
    ps->Emit(1000);
    // 50 + 1000 requested particles stop at the cap of 500.
    EXPECT_EQ(ps->particleCount(), 500);
}

}  // namespace
}  // namespace mt
