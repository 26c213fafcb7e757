/*
 * Tests coroutines and calls delayed by name: the frame and order in which they resume, and how
 * they end with their component or object. Routine bodies append to a global trace, mostly with
 * the frame count, or count on the component itself. The tests move time by stepping the engine
 * 1/60 s a frame, so the expected frame numbers follow by arithmetic.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace mt;

namespace {

std::vector<std::string> g_trace;

class Waiter : public Component {
public:
    // The tag is taken by value so that the coroutine keeps its own copy; a reference to a
    // temporary would dangle once the routine suspends.
    Routine WaitThen(float seconds, std::string tag) {
        co_await WaitForSeconds(seconds);
        g_trace.push_back(tag + "@" + std::to_string(Time::frameCount()));
    }
    Routine Frames() {
        g_trace.push_back("f0");
        co_await NextFrame();
        g_trace.push_back("f1@" + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        g_trace.push_back("eof@" + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        // Counts before it waits, so the start call itself gives the first tick.
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    int ticks = 0;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    Engine engine;
};

TEST_F(RoutineTest, WaitsDueInTheSameFrameResumeByDueTimeThenStartOrder) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    // Started out of order on purpose; all expire inside the first 1/60 s frame.
    w->StartCoroutine(w->WaitThen(0.01f, "c"));
    // 0.0011 and 0.001 both fall within the first frame of about 0.0167 s, so the order has to
    // come from the due times, not from the frame. The two equal waits below fall back on start
    // order.
    w->StartCoroutine(w->WaitThen(0.0011f, "b"));
    w->StartCoroutine(w->WaitThen(0.001f, "a"));
    w->StartCoroutine(w->WaitThen(0.001f, "a2"));
    w->StartCoroutine(w->WaitThen(0.2f, "late"));
    engine.Step(test::kFrame);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a@1", "a2@1", "b@1", "c@1"}));
    test::StepFrames(engine, 12);
    EXPECT_EQ(g_trace.back(), "late@12");  // 12/60 = 0.2
}

TEST_F(RoutineTest, ZeroWaitAndNextFrameNeverResumeInTheFrameTheyBegan) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    // Puts the start calls after frame 1, so resuming in frame 2 shows that a new frame had to
    // begin.
    engine.Step(test::kFrame);
    w->StartCoroutine(w->Frames());
    w->StartCoroutine(w->WaitThen(0, "zero"));
    // StartCoroutine runs a body at once up to its first wait: Frames logs f0, and WaitThen has
    // nothing to log yet.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"f0"}));
    engine.Step(test::kFrame);
    // The end-of-frame wait begins in frame 2 and is served in that same frame, after the other
    // two have resumed.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"f0", "f1@2", "zero@2", "eof@2"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    GameObject* o = GameObject::Create("w");
    auto* w = o->AddComponent<Waiter>();
    w->StartCoroutine(w->Forever());
    test::StepFrames(engine, 3);
    // One tick from the start call and one from each of 3 frames make 4.
    EXPECT_EQ(w->ticks, 4);
    EXPECT_EQ(engine.routines().ActiveCount(), 1u);
    GameObject::Destroy(o);
    engine.Step(test::kFrame);
    EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    GameObject* o = GameObject::Create("w");
    auto* w = o->AddComponent<Waiter>();
    // 0.1 s is 6 frames, so the 10 stepped below would be enough for it to resume if it were still
    // alive.
    w->StartCoroutine(w->WaitThen(0.1f, "never"));
    o->SetActive(false);
    test::StepFrames(engine, 10);
    EXPECT_TRUE(g_trace.empty());
    test::LogCapture log;
    // An id of 0 means that no routine was started; the refusal also logs an error.
    EXPECT_EQ(w->StartCoroutine(w->Forever()), 0u);  // inactive objects start none
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

class Invoker : public Component {
public:
    // The callbacks capture this, so they are valid only while the component stays where it was
    // built.
    Invoker() {
        RegisterInvokable("StopHoney", [this] { calls.push_back("StopHoney@" + std::to_string(Time::frameCount())); });
        RegisterInvokable("Tick", [this] { calls.push_back("Tick"); });
    }
    std::vector<std::string> calls;
};

TEST_F(RoutineTest, InvokeCallsRegisteredNameAfterDelay) {
    auto* inv = GameObject::Create("i")->AddComponent<Invoker>();
    inv->Invoke("StopHoney", 0.5f);
    EXPECT_TRUE(inv->IsInvoking("StopHoney"));
    // 0.5 s is 30 frames: nothing may happen in the first 29, and the call comes in the 30th.
    test::StepFrames(engine, 29);
    EXPECT_TRUE(inv->calls.empty());
    engine.Step(test::kFrame);
    EXPECT_EQ(inv->calls, (std::vector<std::string>{"StopHoney@30"}));
    EXPECT_FALSE(inv->IsInvoking("StopHoney"));

    inv->InvokeRepeating("Tick", 0, 1.0f / 60.0f);
    test::StepFrames(engine, 3);
    inv->CancelInvoke("Tick");
    test::StepFrames(engine, 3);
    // With no first delay and a period of one frame, Tick fires in each of the 3 frames before
    // CancelInvoke and in none of the 3 after it.
    EXPECT_EQ(std::count(inv->calls.begin(), inv->calls.end(), "Tick"), 3);

    test::LogCapture log;
    inv->Invoke("Missing", 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// Stopping goes by owner: destroying components one by one, some with routines and delayed calls
// and some without, stops exactly the destroyed ones' entries, whatever has finished or been
// stopped before (entries the sweep has not reached yet included).
TEST_F(RoutineTest, DestroyingComponentsStopsExactlyTheirRoutinesAndDelayedCalls) {
    struct Owner {
        GameObject* object;
        Waiter* waiter;
        Invoker* invoker;
    };
    std::vector<Owner> owners;
    for (int i = 0; i < 6; ++i) {
        GameObject* o = GameObject::Create("o" + std::to_string(i));
        owners.push_back({o, o->AddComponent<Waiter>(), o->AddComponent<Invoker>()});
    }
    for (int i = 0; i < 6; ++i) {
        Owner& w = owners[static_cast<size_t>(i)];
        // Leaves objects 2 and 5 without entries, and 0, 1, 3 and 4 with some.
        if (i % 3 == 2) continue;  // no routines at all
        w.waiter->StartCoroutine(w.waiter->Forever());
        w.waiter->StartCoroutine(w.waiter->WaitThen(0.001f, "short" + std::to_string(i)));  // ends in frame 1
        w.invoker->InvokeRepeating("Tick", 0.05f, 0.05f);
        if (i == 1) w.invoker->Invoke("Tick", 0.001f);  // fires once, in frame 1
    }
    // This second routine has ticked once by the time it is stopped, so the checks below compare
    // with a later reading, not with fixed totals.
    const RoutineId stopped = owners[4].waiter->StartCoroutine(owners[4].waiter->Forever());
    owners[4].waiter->StopCoroutine(stopped);
    engine.Step(test::kFrame);
    // One short wait each from objects 0, 1, 3 and 4.
    EXPECT_EQ(g_trace.size(), 4u);
    // Destroy in an order that mixes owners with entries and without.
    for (int i : {2, 0, 5, 3}) GameObject::DestroyImmediate(owners[static_cast<size_t>(i)].object);
    const int ticks1 = owners[1].waiter->ticks, ticks4 = owners[4].waiter->ticks;
    const size_t pings1 = owners[1].invoker->calls.size(), pings4 = owners[4].invoker->calls.size();
    test::StepFrames(engine, 12);
    EXPECT_EQ(owners[1].waiter->ticks, ticks1 + 12);
    // A gain of 12, not 24, shows that the stopped second routine no longer runs.
    EXPECT_EQ(owners[4].waiter->ticks, ticks4 + 12);
    EXPECT_GT(owners[1].invoker->calls.size(), pings1);
    // Both repeat every 0.05 s from the same start, so they gain equally. The single extra call on
    // object 1 came in frame 1, before the readings.
    EXPECT_EQ(owners[1].invoker->calls.size() - pings1, owners[4].invoker->calls.size() - pings4);
    EXPECT_TRUE(owners[4].invoker->IsInvoking("Tick"));
    // Each of the two left holds one endless routine and one repeating call.
    EXPECT_EQ(engine.routines().ActiveCount(), 4u);
    owners[4].invoker->CancelInvoke();
    EXPECT_FALSE(owners[4].invoker->IsInvoking("Tick"));
    EXPECT_TRUE(owners[1].invoker->IsInvoking("Tick"));
    // CancelInvoke without a name drops the delayed calls but not the routines: object 4 keeps one
    // entry and object 1 keeps two.
    EXPECT_EQ(engine.routines().ActiveCount(), 3u);
}

}  // namespace
