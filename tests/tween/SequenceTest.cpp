/*
 * Checks how a sequence lays out tweens, intervals and callbacks on one timeline, and what
 * playing, completing, restarting, looping and nesting do to the things inside it. A test builds a
 * sequence, steps the engine with Run, then reads the values its setters wrote or the log that
 * Probe and Mark fill. Several sequences have auto-kill off and start paused, so that their
 * handles can be restarted or completed at a chosen moment.
 */
#include <string>
#include <vector>

#include "TweenTestSupport.h"

using namespace mt;
using mt::test::ExpectNear;

namespace {

class SequenceTest : public test::TweenTest {
protected:
    // A linear float tween that records when it runs, for layout checks.
    Tween Probe(float duration, const char* name) {
        // The name is captured as a bare pointer, so it must outlive the tween; the tests pass
        // string literals. A probe "b" running from 0 to 0.25 s leaves "b+2" and "b-25".
        return Tween::Float(0, 1, duration, [](float) {})
            .SetEase(Ease::Linear)
            .OnStart([this, name] { log.push_back(std::string(name) + "+" + Now()); })
            .OnComplete([this, name] { log.push_back(std::string(name) + "-" + Now()); });
    }
    std::function<void()> Mark(const char* name) {
        return [this, name] { log.push_back(std::string(name) + "@" + Now()); };
    }
    // Adding 0.5 before the cast rounds to the nearest hundredth: the first frame, at 1/60 s,
    // gives 1.67 + 0.5 = 2.17, so "2".
    std::string Now() const { return std::to_string(static_cast<int>(engine.time() * 100.0 + 0.5)); }

    std::vector<std::string> log;
};

TEST_F(SequenceTest, LayoutOfAppendJoinInsertIntervalAndCallbacks) {
    // Timings in hundredths of a second, frames at 60 Hz (so ends land on the next whole frame).
    Sequence s = Sequence::Create();
    // Append starts at the end of everything so far, Join at the start of the item added last.
    // Insert takes a time on the timeline and moves nothing else, so the total stays 1.0 s.
    s.AppendCallback(Mark("show"))                    // at 0
        .Append(Probe(0.5f, "a"))                      // 0 - 0.5
        .Join(Probe(0.25f, "b"))                       // 0 - 0.25, with a
        .AppendInterval(0.25f)                         // 0.5 - 0.75
        .Join(Probe(0.25f, "c"))                       // with the interval: 0.5 - 0.75
        .AppendCallback(Mark("mid"))                   // 0.75
        .Join(Probe(0.25f, "d"))                       // with the callback: 0.75 - 1.0
        .Insert(0.1f, Probe(0.1f, "e"));               // 0.1 - 0.2
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Run(1.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"show@2", "a+2", "b+2", "e+10", "e-20", "b-25", "a-50", "c+50",
                                             "c-75", "mid@75", "d+75", "d-100"}));
}

TEST_F(SequenceTest, NestedDelaysAndLoopsTakeTheirFullTime) {
    Sequence s = Sequence::Create();
    // An endless tween has no end to lay out, so it is given the length of one loop and the
    // sequence can still finish: 0.60 + 4 x 0.125 + 1.0 = 2.10.
    s.Append(Probe(0.25f, "knife"))
        .Join(Probe(0.25f, "yellow").SetDelay(0.15f))  // 0.15 - 0.40
        .Join(Probe(0.25f, "red").SetDelay(0.2f))      // counts from yellow's delayed place: 0.35 - 0.60
        .Append(Probe(0.125f, "blows").SetLoops(4, LoopType::Yoyo))  // 0.60 - 1.10
        .Append(Probe(1.0f, "endless").SetLoops(-1));  // counts once: 1.10 - 2.10
    EXPECT_FLOAT_EQ(s.Duration(), 2.1f);
    Run(2.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"knife+2", "yellow+15", "knife-25", "red+35", "yellow-40", "red-60",
                                             "blows+60", "blows-110", "endless+110", "endless-210"}));
}

TEST_F(SequenceTest, CompleteJumpsEveryTweenToItsEndWithoutTheCallbacksInside) {
    Transform& t = MakeObject();
    int calls = 0;
    Sequence s = Sequence::Create().SetAutoKill(false).Pause();
    s.Append(Tween::Move(t, {1, 0, 0}, 0.5f))
        .AppendCallback([&] { ++calls; })
        .Append(Tween::Move(t, {1, 2, 0}, 0.5f))  // starts from where the first left it
        .Join(Tween::Scale(t, 3.0f, 0.25f).OnComplete([&] { ++calls; }));
    // No frame has run yet, so this one call has to read the starts and apply the ends in timeline
    // order.
    s.Complete();
    ExpectNear(t.position(), {1, 2, 0});
    ExpectNear(t.localScale(), {3, 3, 3});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsActive());  // auto-kill off: kept for the next restart
}

TEST_F(SequenceTest, RestartReplaysFromTheCapturedStartIncludingAfterAComplete) {
    Transform& t = MakeObject();
    Sequence s = Sequence::Create().SetAutoKill(false).Pause();
    s.Append(Tween::PunchRotation(t, {0, 60, 0}, 1.0f, 4, 1.0f));
    s.Restart();
    Run(0.3f);
    EXPECT_GT(glm::length(t.localEulerAngles()), 1.0f);
    // Pressed again mid-reaction: complete (snap to the end), then play again.
    s.Complete();
    // A punch ends where it began, so snapping to its end gives the rest pose, not the tilt shown
    // when it was interrupted.
    ExpectNear(t.localEulerAngles(), {0, 0, 0});
    s.Restart();
    std::vector<float> first, second;
    for (int i = 0; i < 60; ++i) {
        engine.Step(test::kFrame);
        first.push_back(t.localEulerAngles().y);
    }
    // The first recording followed a Complete; this one follows a play that ran its full 60
    // frames. Both must give the same curve.
    s.Restart();
    for (int i = 0; i < 60; ++i) {
        engine.Step(test::kFrame);
        second.push_back(t.localEulerAngles().y);
    }
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(first[i], second[i], 1e-3f) << "frame " << i;
}

TEST_F(SequenceTest, SequenceDelayCanChangeBetweenRestarts) {
    float value = 0.0f;
    Sequence s = Sequence::Create().SetAutoKill(false).Pause();
    s.Append(Tween::Float(0, 1, 0.5f, [&](float v) { value = v; }));
    s.SetDelay(1.0f).Restart();
    Run(0.5f);
    // Time already spent must not count towards the new delay: 0.5 + 0.25 s would be past 0.3 s,
    // yet the value has to be still 0. The whole run, 0.25 + 0.55 = 0.8 s, then covers the delay
    // and the 0.5 s tween.
    s.SetDelay(0.3f).Restart();
    Run(0.25f);
    EXPECT_EQ(value, 0.0f);
    Run(0.55f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, CallbacksMayKillCompleteOrRestartTheirOwnSequence) {
    Transform& t = MakeObject();
    int after = 0;
    Sequence killed = Sequence::Create();
    // The callback captures the handle by reference, so the variable must live as long as the
    // sequence can run. Killing at time 0 also stops what is due in the same frame, hence the
    // second callback at 0.
    killed.AppendCallback([&] { killed.Kill(); }).AppendCallback([&] { ++after; }).Append(Tween::Move(t, {5, 0, 0}, 0.5f));
    Run(1.0f);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_EQ(after, 0);
    ExpectNear(t.position(), {0, 0, 0});

    Sequence completed = Sequence::Create();
    completed.Append(Tween::Move(t, {5, 0, 0}, 0.5f)).InsertCallback(0.1f, [&] { completed.Complete(); });
    Run(0.2f);
    ExpectNear(t.position(), {5, 0, 0});
    EXPECT_FALSE(completed.IsActive());  // completed with auto-kill on

    int restarts = 0;
    Sequence again = Sequence::Create();
    // The callback sits at the end of a 0.2 s play. Two restarts make three plays, 0.6 s in all,
    // and a restart at the very end has to win over auto-kill.
    again.Append(Tween::Float(0, 1, 0.2f, [](float) {})).AppendCallback([&] {
        if (++restarts < 3) again.Restart();
    });
    Run(1.0f);
    EXPECT_EQ(restarts, 3);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(SequenceTest, LoopingSequencesRunTheirCallbacksEachLoop) {
    Transform& t = MakeObject();
    int ticks = 0;
    Sequence s = Sequence::Create().SetLoops(3, LoopType::Restart);
    // The two moves cancel within a 0.5 s loop, so any drift over the three loops would show in
    // the final position.
    s.Append(Tween::BlendableLocalMoveBy(t, {1, 0, 0}, 0.25f)).Append(Tween::BlendableLocalMoveBy(t, {-1, 0, 0}, 0.25f)).AppendCallback([&] { ++ticks; });
    Run(1.6f);
    EXPECT_EQ(ticks, 3);
    ExpectNear(t.localPosition(), {0, 0, 0});

    float value = -1.0f;
    int atStart = 0, atEnd = 0;
    Sequence yoyo = Sequence::Create().SetLoops(2, LoopType::Yoyo);
    yoyo.AppendCallback([&] { ++atStart; })
        .Append(Tween::Float(0, 1, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear))
        .AppendCallback([&] { ++atEnd; });
    // Halfway through the backward loop: 0.75 s is 0.25 s past the turn, so the value is 1 - 0.5.
    Run(0.75f);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_EQ(atEnd, 1);  // once at the turn
    Run(0.3f);
    EXPECT_NEAR(value, 0.0f, 1e-3f);
    EXPECT_EQ(atStart, 2);  // at the start and when it comes back
    EXPECT_EQ(atEnd, 1);
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    float a = 0, b = 0;
    Sequence inner = Sequence::Create();
    inner.Append(Tween::Float(0, 1, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear)).AppendCallback(Mark("inner"));
    Sequence outer = Sequence::Create();
    // The inner callback is at 0.5 s on its own timeline and the interval shifts it by another 0.5
    // s, which gives "inner@100".
    outer.AppendInterval(0.5f).Append(inner).Append(Tween::Float(0, 1, 0.5f, [&](float v) { b = v; }));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    Run(0.75f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(b, 0.0f);
    Run(0.75f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@100"}));
}

TEST_F(SequenceTest, TweensInsideStartAfreshOnEachPlayAndReportWhetherTheyPlay) {
    int starts = 0;
    Tween dust = Tween::Float(0, 1, 0.5f, [](float) {}).OnStart([&] { ++starts; });
    Sequence s = Sequence::Create().SetAutoKill(false).Pause();
    // On the timeline dust runs from 0.25 to 0.75 s. Its handle answers for the moment as well as
    // the parent: not playing before its place, while the parent is paused, or after its end.
    s.AppendInterval(0.25f).Append(dust);
    s.Restart();
    Run(0.1f);
    EXPECT_FALSE(dust.IsPlaying());  // not reached yet
    Run(0.3f);
    EXPECT_TRUE(dust.IsPlaying());
    s.Pause();
    EXPECT_FALSE(dust.IsPlaying());
    s.Play();
    Run(0.5f);
    EXPECT_FALSE(dust.IsPlaying());
    s.Restart();
    Run(1.0f);
    EXPECT_EQ(starts, 2);
}

TEST_F(SequenceTest, RefusesToTakeATweenTwiceOrItself) {
    test::LogCapture capture;
    Tween t = Tween::Float(0, 1, 1, [](float) {});
    Sequence s1 = Sequence::Create();
    Sequence s2 = Sequence::Create();
    s1.Append(t);
    // Both calls are refused, since t already belongs to s1 and a sequence cannot contain itself.
    // The chain goes on after a refusal, s2 stays empty, and each refusal logs one error.
    s2.Append(t).Append(s2);
    EXPECT_FLOAT_EQ(s1.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(s2.Duration(), 0.0f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

}  // namespace
