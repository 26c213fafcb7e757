/*
 * Exercises the operations that work by target, KillAll, CompleteAll and IsTweening, and what
 * becomes of tweens and sequences when a target, a linked object or the whole scene goes away.
 * Stand-alone tweens answer to their target, while a tween appended to a sequence is governed by
 * that sequence. The tests start tweens on objects of the fixture's engine, destroy or query in
 * mid-run, and then look at IsActive, at callback counts and at the values written.
 */
#include "TweenTestSupport.h"
#include "platform/core/SceneManager.h"

using namespace mt;
using mt::test::ExpectNear;

namespace {

class TweenTargets : public test::TweenTest {};

TEST_F(TweenTargets, KillAllStopsOnlyStandAloneTweensOfThatTarget) {
    Transform& dice = MakeObject("dice");
    Transform& other = MakeObject("other");
    Tween pulse = Tween::Scale(dice, 0.0112f, 0.5f).SetLoops(5000, LoopType::Yoyo);
    Tween elsewhere = Tween::Move(other, {1, 0, 0}, 1.0f);
    Sequence seq = Sequence::Create().SetAutoKill(false).Pause();
    Tween inside = Tween::Move(dice, {0, 1, 0}, 1.0f);
    // Appending hands the tween over to the sequence, so KillAll on dice counts pulse alone: 1,
    // not 2.
    seq.Append(inside);
    EXPECT_EQ(Tween::KillAll(dice), 1);
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_TRUE(inside.IsActive());
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(TweenTargets, CompleteAllJumpsToTheEndWithoutCompletionCallbacks) {
    Transform& text = MakeObject();
    int completions = 0;
    Tween::Scale(text, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween::LocalMove(text, {4, 0, 0}, 1.0f).SetDelay(2.0f).OnComplete([&] { ++completions; });
    Tween spin = Tween::LocalRotate(text, {0, 0, -360}, 1.0f, RotateMode::FastBeyond360).SetLoops(-1);
    // With the scale at zero, the 1 checked below has to be written by the tween instead of being
    // there from the start.
    text.SetLocalScale(Vector3(0.0f));
    // One frame is far short of the 2 s delay, so the move is completed while it is still waiting
    // to start.
    engine.Step(test::kFrame);
    EXPECT_EQ(Tween::CompleteAll(text), 2);
    ExpectNear(text.localScale(), {1, 1, 1});
    ExpectNear(text.localPosition(), {4, 0, 0});
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(spin.IsActive());  // endless: no end to jump to
}

TEST_F(TweenTargets, IsTweeningSeesStandAloneTweensPlayingOrPausedButNotSequences) {
    Transform& model = MakeObject();
    Sequence reaction = Sequence::Create().SetAutoKill(false).Pause();
    reaction.Append(Tween::PunchRotation(model, {0, 60, 0}, 1.0f, 4, 1.0f));
    // The sequence is playing now and turns the model, yet the query must still answer false.
    reaction.Restart();
    EXPECT_FALSE(Tween::IsTweening(model));
    Tween move = Tween::Move(model, {1, 1, 1}, 0.5f).Pause();
    EXPECT_TRUE(Tween::IsTweening(model));
    move.Play();
    Run(0.6f);
    EXPECT_FALSE(Tween::IsTweening(model));  // finished and auto-killed
}

TEST_F(TweenTargets, ADestroyedTargetStopsItsTweensAndTheSequencesHoldingThem) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int calls = 0;
    Tween alone = Tween::Move(a->transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    Sequence seq = Sequence::Create();
    seq.Append(Tween::Move(b->transform(), {1, 0, 0}, 0.5f)).AppendCallback([&] { ++calls; });
    Sequence kept = Sequence::Create().SetAutoKill(false).Pause();
    kept.Append(Tween::Move(b->transform(), {2, 0, 0}, 0.5f));
    // After 0.2 s the 1 s move and the 0.5 s sequence are both unfinished, so neither callback is
    // due yet and calls can stay 0 to the end.
    Run(0.2f);
    GameObject::DestroyImmediate(a);
    GameObject::DestroyImmediate(b);
    kept.Restart();  // touching a dead target from a control is safe too
    Run(1.0f);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTargets, ValueTweensStopWithTheirTargetOrLink) {
    GameObject* owner = GameObject::Create("owner");
    float value = 0.0f;
    int calls = 0;
    Tween targeted = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(*owner);
    Sequence linked = Sequence::Create().SetLink(*owner);
    linked.AppendInterval(0.5f).AppendCallback([&] { ++calls; });
    GameObject::Destroy(owner);  // at the end of this frame
    // Running 1 s goes well past the callback due at 0.5 s, so a sequence that ignored its link
    // would be caught by the count.
    Run(1.0f);
    EXPECT_FALSE(targeted.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(calls, 0);
}

// A link that dies while its tween is already in mid-run stops it before its next write.
TEST_F(TweenTargets, ALinkDyingMidRunStopsTheTween) {
    struct Case {
        const char* name;
        std::function<Tween(float& value, Transform& moved)> make;
    };
    const Case cases[] = {
        {"float with a small setter", [](float& v, Transform&) { return Tween::Float(0, 1, 2.0f, [&v](float x) { v = x; }); }},
        {"float through std::function",
         [](float& v, Transform&) { return Tween::Float(0, 1, 2.0f, std::function<void(float)>([&v](float x) { v = x; })); }},
        {"move", [](float&, Transform& t) { return Tween::Move(t, {5, 0, 0}, 2.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* owner = GameObject::Create("owner");
        Transform& moved = MakeObject("moved");
        float value = 0.0f;
        Tween t = c.make(value, moved).SetLink(*owner);
        // A quarter of the 2 s run, so the tween is in the middle of its writes when the owner
        // dies.
        Run(0.5f);
        ASSERT_TRUE(t.IsActive());
        GameObject::DestroyImmediate(owner);
        const float valueThen = value;
        const Vector3 positionThen = moved.position();
        Run(0.5f);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(value, valueThen);
        // A tolerance of 0 demands the exact position: one more write after the owner's death
        // would shift it.
        ExpectNear(moved.position(), positionThen, 0.0f);
    }
}

TEST_F(TweenTargets, ReplacingTheSceneLeavesNothingDangling) {
    engine.scenes().SetBuildList({"one", "two"});
    engine.scenes().RegisterBuilder("one", [](Scene&) {});
    engine.scenes().RegisterBuilder("two", [](Scene&) {});
    engine.scenes().LoadSceneNow(0);
    Transform& t = MakeObject();
    Sequence seq = Sequence::Create().SetLoops(-1);
    seq.Append(Tween::Move(t, {1, 0, 0}, 0.5f)).Append(Tween::Move(t, {0, 0, 0}, 0.5f));
    Tween::Scale(t, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    // Both animations loop forever, so nothing but the scene change can end them; 0.3 s lands
    // inside the first 0.5 s move.
    Run(0.3f);
    engine.scenes().LoadScene(1);
    Run(0.5f);
    EXPECT_FALSE(seq.IsActive());
    // The counts cover what the handle can't show: the scale tween was kept in no variable, and
    // the moves live inside the sequence.
    EXPECT_EQ(TweenManager::Current()->ActiveCount(), 0u);
    EXPECT_EQ(TweenManager::Current()->LiveNodeCount(), 0u);
}

}  // namespace
