#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/core/Time.h"
#include "platform/tween/WaitForCompletion.h"

using namespace mt;
using mt::test::ExpectNear;

namespace {

class TweenBasics : public test::TweenTest {};

TEST_F(TweenBasics, ValueTweenWaitsForItsDelayAndReadsItsStartWhenItStarts) {
    float value = 0.0f;
    // The start is read when the delay is over, not here. At 1.0 s the tween is halfway from 4 to
    // 10, which is 7; a start of 0 would have given 5.
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(value, 0.0f);
    value = 4.0f;  // changed during the delay: the tween starts from here
    Run(0.25f + 0.5f);
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(TweenManager::Current()->ActiveCount(), 0u);  // auto-killed at its end
}

TEST_F(TweenBasics, DefaultEaseIsOutQuad) {
    float value = 0.0f;
    Tween::Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    Run(0.5f);
    // Out-quad at half time is 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(TweenBasics, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        float at;
        float expected;
    };
    // Linear 0 -> 1 in 1 s.
    const Case cases[] = {
        {LoopType::Restart, 3, 1.5f, 0.5f},     {LoopType::Restart, 3, 3.0f, 1.0f},
        {LoopType::Yoyo, 3, 1.25f, 0.75f},      {LoopType::Yoyo, 2, 2.0f, 0.0f},  // back where it began
        {LoopType::Yoyo, 3, 3.0f, 1.0f},        {LoopType::Incremental, 4, 2.5f, 2.5f},
        {LoopType::Incremental, 4, 9.0f, 4.0f}, {LoopType::Restart, -1, 10.5f, 0.5f},
    };
    // A finished tween holds the end of its last loop: three Restart loops at 3.0 s read 1, not
    // the 0 of a fourth loop. Yoyo at 1.25 s is a quarter into the way back, 0.75. Incremental
    // adds the finished loops, 2 + 0.5 at 2.5 s, and stops at 4 after four.
    for (const Case& c : cases) {
        float value = -1.0f;
        Tween t = Tween::Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Run(c.at);
        EXPECT_NEAR(value, c.expected, 1e-3f) << "loop type " << static_cast<int>(c.type) << " at " << c.at;
        // Some cases are still running here, one of them endless, and their setters refer to this
        // pass's value, which is about to go out of scope.
        t.Kill();
    }
}

TEST_F(TweenBasics, RestartReplaysTheSameMotionFromTheStartValuesFirstRead) {
    Transform& t = MakeObject();
    Tween move = Tween::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Run(1.0f);
    ExpectNear(t.position(), {10, 0, 0});
    EXPECT_TRUE(move.IsComplete());
    EXPECT_TRUE(move.IsActive());
    // The object stands at the end position now. Restart goes back to the start read on the first
    // play; reading it again would leave nothing to move.
    move.Restart();
    ExpectNear(t.position(), {0, 0, 0});  // rewound at once
    Run(0.5f);
    ExpectNear(t.position(), {5, 0, 0});
}

TEST_F(TweenBasics, RestartIncludesAChangedDelay) {
    float value = 0.0f;
    Tween t = Tween::Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).SetDelay(1.0f).SetAutoKill(false);
    Run(1.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // The new 0.25 s delay applies to the replay, and the value is rewound at once rather than
    // when that delay ends.
    t.SetDelay(0.25f).Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenBasics, OnStartRunsOnceAfterTheDelayAndOnCompleteAtTheEnd) {
    std::vector<std::string> log;
    Tween t = Tween::Float(0, 1, 0.5f, [](float) {})
                  .SetDelay(0.2f)
                  .SetAutoKill(false)
                  .OnStart([&] { log.push_back("start@" + std::to_string(Time::frameCount())); })
                  .OnComplete([&] { log.push_back("complete"); });
    Run(0.1f);
    EXPECT_TRUE(log.empty());
    Run(1.0f);
    t.Restart();
    Run(1.0f);
    // The 0.2 s delay ends on frame 12. The restart adds a second "complete" but no second
    // "start", unlike a tween inside a sequence, which starts afresh on each play.
    EXPECT_EQ(log, (std::vector<std::string>{"start@12", "complete", "complete"}));
}

TEST_F(TweenBasics, ZeroDurationTweensLandInOrderOnTheirFirstFrame) {
    Color c(1, 0, 0, 0.3f);
    auto get = [&] { return c; };
    auto set = [&](Color v) { c = v; };
    // Show at once, then fade out from there: the second reads the first's result.
    Tween::Fade(get, set, 1.0f, 0.0f);
    // Both tweens run in the first frame, in creation order, so this one starts from alpha 1 and
    // has already faded by one frame's share of 1.5 s. Had it read its start when built, it would
    // fade from 0.3.
    Tween::Fade(get, set, 0.0f, 1.5f).SetEase(Ease::Linear);
    engine.Step(test::kFrame);
    EXPECT_NEAR(c.a, 1.0f - test::kFrame / 1.5f, 1e-4f);
    EXPECT_EQ(c.r, 1.0f);
}

TEST_F(TweenBasics, FromTweenSetsTheFromValueWhenBuilt) {
    Transform& t = MakeObject();
    t.SetLocalPosition({1, 2, 3});
    // With true the given value is an offset from the current position: 1 + 250 = 251 on x, set
    // before any frame runs. The position found at this moment becomes the end.
    Tween::LocalMove(t, {250, 0, 0}, 0.8f).From(true);
    ExpectNear(t.localPosition(), {251, 2, 3});
    Run(0.8f);
    ExpectNear(t.localPosition(), {1, 2, 3});

    float rate = 7.0f;
    // Without the argument the value is absolute, so rate jumps to 0 at once and travels back to
    // the 7 it had.
    Tween::To([&] { return rate; }, [&](float v) { rate = v; }, 0.0f, 1.0f).From();
    EXPECT_EQ(rate, 0.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(rate, 7.0f);
}

TEST_F(TweenBasics, DurationAndElapsed) {
    // Duration counts all loops, 4 x 0.5 s, unless passed false. After 0.75 s one loop is done and
    // the second is 0.25 s in.
    Tween t = Tween::Float(0, 1, 0.5f, [](float) {}).SetLoops(4, LoopType::Yoyo);
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    EXPECT_TRUE(std::isinf(Tween::Float(0, 1, 0.5f, [](float) {}).SetLoops(-1).Duration()));
    Run(0.75f);
    EXPECT_NEAR(t.Elapsed(), 0.75f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(false), 0.25f, 1e-4f);
}

TEST_F(TweenBasics, PauseHoldsAndPlayResumes) {
    float value = 0.0f;
    // Paused before its first frame, the tween gains no time in the first run, so half a second
    // after Play it is at 0.5 rather than finished.
    Tween t = Tween::Float(0, 1, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).Pause();
    Run(0.5f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Run(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenBasics, HandlesOfRecycledTweensStayDead) {
    Tween first = Tween::Float(0, 1, 0.1f, [](float) {});
    first.Kill();
    engine.Step(test::kFrame);  // recycled here
    float value = 0.0f;
    // The new tween may take over the storage of the killed one, so the old handle must not reach
    // it. A Complete that got through would put value at 1, which the last check excludes.
    Tween second = Tween::Float(0, 1, 1.0f, [&](float v) { value = v; });
    EXPECT_FALSE(first.IsActive());
    first.Kill();
    first.Complete();
    EXPECT_TRUE(second.IsActive());
    Run(0.5f);
    EXPECT_GT(value, 0.0f);
    EXPECT_LT(value, 1.0f);
}

// A recycled slot starts afresh: what the last tween there had set (loops, a delay, callbacks, a
// getter, a relative end, a place in a sequence, one axis) does not reach the next one, whether
// that one is made with its values (which writes the least), reads its start through a getter or
// moves a transform, and whether the last one had played a frame or not.
TEST_F(TweenBasics, RecycledSlotsForgetTheLastTweensSettings) {
    int oldCalls = 0;
    float oldValue = 0.0f;
    Transform& other = MakeObject("other");
    Transform& mover = MakeObject("mover");
    using Make = std::function<TweenBase()>;  // makes the first tween; gives what to kill
    const std::pair<const char*, Make> firsts[] = {
        {"plain", [] { return Tween::Float(5, 6, 1.0f, [](float) {}); }},
        {"loops, delay, ease",
         [] { return Tween::Float(5, 6, 1.0f, [](float) {}).SetLoops(-1, LoopType::Yoyo).SetDelay(0.3f).SetEase(Ease::InBounce); }},
        {"callbacks", [&] { return Tween::Float(5, 6, 1.0f, [](float) {}).OnStart([&] { ++oldCalls; }).OnComplete([&] { ++oldCalls; }); }},
        {"getter, relative",
         [&] { return Tween::To([&] { return oldValue; }, std::function<void(float)>([&](float v) { oldValue = v; }), 3.0f, 1.0f).SetRelative(); }},
        {"in a sequence", [] { return Sequence::Create().Append(Tween::Float(5, 6, 1.0f, [](float) {})).SetLoops(3); }},
        {"one axis, relative", [&] { return Tween::LocalMoveX(other, 2.0f, 1.0f).SetRelative(); }},
    };
    const char* secondNames[] = {"values", "getter", "move"};
    for (const auto& [name, makeFirst] : firsts) {
        for (int how : {0, 1, 2}) {
            for (int frames : {0, 2}) {
                SCOPED_TRACE(std::string(name) + ", " + secondNames[how] + ", frames " + std::to_string(frames));
                TweenBase first = makeFirst();
                test::StepFrames(engine, frames);
                TweenManager::Current()->KillEverything();
                engine.Step(test::kFrame);  // recycled here
                oldCalls = 0;
                float value = 0.25f;
                mover.SetLocalPosition(Vector3(0.25f));
                Tween second = how == 1   ? Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                               : how == 0 ? Tween::Float(0.25f, 1, 0.5f, [&](float v) { value = v; })
                                          : Tween::LocalMove(mover, Vector3(1.0f), 0.5f);
                // A move writes all three axes; read one, check the others against it.
                const auto read = [&] {
                    if (how != 2) return value;
                    ExpectNear(mover.localPosition(), Vector3(mover.localPosition().x), 1e-6f);
                    return mover.localPosition().x;
                };
                ASSERT_EQ(second.handle() & 0xFFFFFFu, first.handle() & 0xFFFFFFu);  // the lowest free slot again
                EXPECT_EQ(second.Loops(), 1);
                EXPECT_EQ(second.Delay(), 0.0f);
                engine.Step(test::kFrame);
                EXPECT_NEAR(read(), 0.25f + 0.75f * EaseValue(Ease::OutQuad, test::kFrame / 0.5f), 1e-5f);
                Run(0.5f);
                EXPECT_FLOAT_EQ(read(), 1.0f);
                EXPECT_FALSE(second.IsActive());
                EXPECT_EQ(oldCalls, 0);
            }
        }
    }
}

// Tweens update in the order they were made, also once killed ones have made room for new ones
// (which reuse the lowest free slots): a newer tween writing after an older one still writes
// last, and handles still reach tweens whose storage has moved.
TEST_F(TweenBasics, AfterChurnTweensStillUpdateInCreationOrder) {
    // Few tweens (holes close at once) and many (holes near the front wait a while).
    for (int count : {40, 6000}) {
        SCOPED_TRACE(count);
        struct Log {
            std::vector<int> order;
            std::vector<float> last;
        } log;
        // Ten extra places, for the tweens made after the kills.
        log.last.assign(static_cast<size_t>(count) + 10, -1.0f);
        auto make = [&log](int k) {
            return Tween::Float(0, 1, 10.0f, [&log, k](float v) {
                log.order.push_back(k);
                log.last[static_cast<size_t>(k)] = v;
            });
        };
        std::vector<Tween> tweens;
        std::vector<bool> alive(static_cast<size_t>(count), true);
        for (int k = 0; k < count; ++k) tweens.push_back(make(k));
        engine.Step(test::kFrame);
        std::vector<int> dead = {1, 4, 5, 9};
        // For 40 tweens this makes 14 dead, enough to close the holes at once; for 6000 only the
        // four near the front are dead.
        if (count < 100)
            for (int k = 12; k < count; k += 3) dead.push_back(k);
        for (int k : dead) {
            tweens[static_cast<size_t>(k)].Kill();
            alive[static_cast<size_t>(k)] = false;
        }
        engine.Step(test::kFrame);  // recycled
        for (int k = count; k < count + 10; ++k) {
            tweens.push_back(make(k));
            alive.push_back(true);
        }
        // Only the next frame's updates are compared, so the entries of earlier frames have to go.
        log.order.clear();
        engine.Step(test::kFrame);
        std::vector<int> expected;
        for (int k = 0; k < count + 10; ++k)
            if (alive[static_cast<size_t>(k)]) expected.push_back(k);
        EXPECT_EQ(log.order, expected);

        // The last of the first tweens left: the holes before it have moved it (or wait to).
        const size_t old = static_cast<size_t>(*std::find_if(expected.rbegin(), expected.rend(), [count](int k) { return k < count; }));
        // Complete writes the end value during the call, so no frame is needed before the check.
        // It shows that the handle reaches the right tween wherever its entry now is.
        tweens[old].Complete();
        EXPECT_EQ(log.last[old], 1.0f);
        EXPECT_FALSE(tweens[old].IsActive());
        tweens[static_cast<size_t>(count + 2)].Kill();
        log.order.clear();
        engine.Step(test::kFrame);
        // Two fewer than before: the tween just completed, auto-killed at its end, and the one
        // killed among the ten new ones.
        EXPECT_EQ(log.order.size(), expected.size() - 2);
        EXPECT_EQ(log.order.back(), count + 9);
        // The setters refer to this pass's log, so no tween may live on into the next pass.
        TweenManager::Current()->KillEverything();
        engine.Step(test::kFrame);
    }
}

TEST_F(TweenBasics, AFreshEngineHasAFreshTweenStateAndOldHandlesReadDead) {
    float value = 0.0f;
    Tween old = Tween::Float(0, 1, 1.0f, [&](float v) { value = v; });
    {
        // Tests keep one engine per fixture; swap it for a new one here.
        engine.~Engine();
        new (&engine) Engine();
    }
    // The tween state is created on demand: a new engine has none until its first tween is made.
    EXPECT_EQ(TweenManager::Current(), nullptr);
    EXPECT_FALSE(old.IsActive());
    old.Restart();
    Tween fresh = Tween::Float(0, 1, 1.0f, [](float) {});
    EXPECT_TRUE(fresh.IsActive());
    // The old handle must read dead even though the new engine's first tween could occupy the same
    // place as the old engine's first.
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(TweenManager::Current()->ActiveCount(), 1u);
    engine.Step(test::kFrame);
    EXPECT_EQ(value, 0.0f);  // the old tween is gone with its engine
}

TEST_F(TweenBasics, WithoutAnEngineNothingIsCreated) {
    engine.~Engine();
    Tween t = Tween::Float(0, 1, 1.0f, [](float) {});
    EXPECT_FALSE(t.IsActive());
    t.Restart();
    // The fixture will destroy its engine member when the test ends, so a live object has to be
    // back in that storage.
    new (&engine) Engine();
}

TEST_F(TweenBasics, ACompletionCallbackMayStartTheNextTween) {
    Transform& emoji = MakeObject();
    float alpha = 1.0f;
    Tween::PunchRotation(emoji, {0, 0, 20}, 0.5f, 10, 1.0f).OnComplete([&] {
        Tween::Float(1.0f, 0.0f, 0.5f, [&](float a) { alpha = a; });
    });
    Run(0.5f);
    EXPECT_EQ(alpha, 1.0f);  // made inside the tween stage: it starts on the next frame
    // The follow-up needs 30 frames from the next one on; 0.55 s gives 33.
    Run(0.55f);
    EXPECT_EQ(alpha, 0.0f);
}

// Records the frame on which a routine resumes after awaiting a tween. WaitFor takes its handle by
// value so that the suspended routine owns a copy, while MoveAndLand keeps a reference, so its
// transform must outlive the wait.
class Awaiter : public Component {
public:
    Routine WaitFor(Tween t) {
        co_await WaitForCompletion(t);
        landedAt = Time::frameCount();
    }
    Routine MoveAndLand(Transform& t) {
        co_await WaitForCompletion(Tween::Move(t, {0, 0, 5}, 0.5f).SetEase(Ease::Linear));
        landedAt = Time::frameCount();
        z = t.position().z;
    }
    // Stays 0 until a routine has resumed; the tests use that to tell that it is still waiting.
    uint64_t landedAt = 0;
    float z = 0;
};

TEST_F(TweenBasics, ARoutineAwaitsATween) {
    Transform& t = MakeObject();
    auto* a = t.gameObject().AddComponent<Awaiter>();
    a->StartCoroutine(a->MoveAndLand(t));
    Run(0.5f);  // the tween ends in the tween stage of frame 30
    EXPECT_EQ(a->landedAt, 0u);
    engine.Step(test::kFrame);
    EXPECT_EQ(a->landedAt, 31u);
    EXPECT_FLOAT_EQ(a->z, 5.0f);
}

TEST_F(TweenBasics, ARoutineWaitingForAKilledTweenGoesOn) {
    Transform& t = MakeObject();
    auto* a = t.gameObject().AddComponent<Awaiter>();
    Tween move = Tween::Move(t, {1, 0, 0}, 5.0f);
    a->StartCoroutine(a->WaitFor(move));
    Run(0.5f);
    move.Kill();
    engine.Step(test::kFrame);
    // The tween would have run until frame 300, so resuming on frame 31 shows that a kill releases
    // the waiter just as an end does.
    EXPECT_EQ(a->landedAt, 31u);
}

}  // namespace
