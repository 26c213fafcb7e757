// Feedback on the interface: praise texts, the cross, the emoji screens with their hint panels,
// and the pulse of the in-game panel, in whole play and on the animator alone.
#include <set>

#include "../core/TestEngine.h"
#include "ScreensFixture.h"
#include "platform/core/Random.h"
#include "board/PlaceHolderManager.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "ui/UIAnimation.h"
#include "board/UIPlaceHolder.h"
#include "ui/UIQuestionAnimation.h"
#include "ui/test.h"

namespace ui_test {
namespace {

// ---- The animator on its own: a few images, the engine's clock. ----

class AnimatorTest : public ::testing::Test {
protected:
    // Builds an animator by hand, filling its fields directly instead of loading a scene. Every
    // image and the cross text start at alpha 0, so any opacity a test sees later was set by the
    // animation under test.
    UIAnimation* Animator(int praiseCount) {
        mt::GameObject* o = mt::GameObject::Create("animator");
        auto* a = o->AddComponent<UIAnimation>();
        for (int i = 0; i < praiseCount; ++i) {
            mt::GameObject* text = mt::GameObject::Create("praise " + std::to_string(i));
            text->AddComponent<mt::RectTransform>();
            text->AddComponent<mt::ui::Image>()->color.a = 0;
            a->_animationsTexts.emplace_back(text);
        }
        mt::GameObject* cross = mt::GameObject::Create("cross");
        cross->AddComponent<mt::RectTransform>();
        a->_cross = cross->AddComponent<mt::ui::Image>();
        a->_cross->color.a = 0;
        a->_crossText = cross->AddComponent<mt::ui::Text>("Too far!");
        a->_crossText->color.a = 0;
        return a;
    }
    // The index is the one PreviousRandomIndex() gives, so a test can follow the opacity of the
    // very text that was drawn.
    static float Alpha(UIAnimation& a, int i) {
        return a._animationsTexts[static_cast<size_t>(i)]->GetComponent<mt::ui::Image>()->color.a;
    }
    void Frames(int n) { mt::test::StepFrames(engine, n); }
    mt::Engine engine;
};

// Seeding by the count makes each run repeatable. With 3 texts the candidates are 0 and 1, so the
// no-repeat rule forces strict alternation; 4 and 6 texts leave a real choice at each draw.
TEST_F(AnimatorTest, PraiseTextsNeverRepeatAndNeverUseTheLastEntry) {
    for (int count : {3, 4, 6}) {
        SCOPED_TRACE(std::to_string(count) + " texts");
        mt::Random::Seed(static_cast<uint64_t>(count));
        UIAnimation* a = Animator(count);
        std::set<int> seen;
        // -1 matches no valid index, so the first draw passes the no-repeat check whatever it
        // picks.
        int previous = -1;
        for (int i = 0; i < 200; ++i) {
            a->DisplayTextAnimation();
            const int shown = a->PreviousRandomIndex();
            ASSERT_GE(shown, 0);
            ASSERT_LT(shown, count - 1) << "the last entry is never drawn";
            ASSERT_NE(shown, previous);
            EXPECT_FLOAT_EQ(Alpha(*a, shown), 1.0f);
            seen.insert(shown);
            previous = shown;
            // Three frames are far shorter than the pop-in, so each draw interrupts the one before
            // it.
            Frames(3);
        }
        // Every allowed index must turn up within the 200 draws: for 4 texts that is 0, 1 and 2,
        // three distinct values.
        EXPECT_EQ(static_cast<int>(seen.size()), count - 1);
    }
    // With two entries the one candidate may repeat; it must not hang.
    UIAnimation* two = Animator(2);
    // The second call is the critical one: index 0 was just shown and is also the only candidate,
    // so insisting on a different index would loop forever.
    two->DisplayTextAnimation();
    two->DisplayTextAnimation();
    EXPECT_EQ(two->PreviousRandomIndex(), 0);
}

TEST_F(AnimatorTest, APraiseTextPopsInThenFadesAndAQuickSecondOneEndsTheFirst) {
    UIAnimation* a = Animator(4);
    a->DisplayTextAnimation();
    const int first = a->PreviousRandomIndex();
    mt::Transform& t = a->_animationsTexts[static_cast<size_t>(first)]->transform();
    // No frame has run since the call, so the zero scale must be set by DisplayTextAnimation
    // itself; otherwise the text would flash at full size before popping in.
    EXPECT_EQ(t.localScale(), mt::Vector3(0));
    Frames(60);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-3f) << "popped in over the first second";
    EXPECT_NEAR(Alpha(*a, first), 1.0f, 1e-3f);
    // This brings the total to 90 frames, about halfway through the second in which the text
    // fades.
    Frames(30);
    EXPECT_LT(Alpha(*a, first), 0.9f) << "fading over the second";

    // The first text is still fading here. Both checks below run before another frame, so the call
    // itself has to finish the old animation. As a draw never repeats the last index, the new
    // animation cannot be touching this same text.
    a->DisplayTextAnimation();
    EXPECT_EQ(t.localScale(), mt::Vector3(1));
    EXPECT_FLOAT_EQ(Alpha(*a, first), 0.0f) << "jumped to its end, invisible";
    // A second of pop-in and a second of fading take 120 frames; the other 10 are margin.
    Frames(130);
    EXPECT_FLOAT_EQ(Alpha(*a, a->PreviousRandomIndex()), 0.0f);
}

TEST_F(AnimatorTest, ACrossShownAgainRestartsAtFullOpacity) {
    UIAnimation* a = Animator(3);
    a->PlayOrRestartCrossAnimation();
    Frames(1);
    EXPECT_GT(a->_cross->color.a, 0.95f) << "shows at once";
    EXPECT_GT(a->_crossText->color.a, 0.95f);
    Frames(60);
    EXPECT_LT(a->_cross->color.a, 0.5f);
    // Called while the first fade is well under way, to show that the fade starts over instead of
    // carrying on from the current opacity.
    a->PlayOrRestartCrossAnimation();
    Frames(1);
    EXPECT_GT(a->_cross->color.a, 0.95f) << "back at full opacity";
    EXPECT_GT(a->_crossText->color.a, 0.95f);
    // Counted from the restart this is frame 96, by which time both the image and its text must
    // have faded out completely.
    Frames(95);
    EXPECT_FLOAT_EQ(a->_cross->color.a, 0.0f);
    EXPECT_FLOAT_EQ(a->_crossText->color.a, 0.0f);
}

TEST_F(AnimatorTest, AQuestionMarkPopsInAndTheDebugHelperSwingsAndLogs) {
    mt::GameObject* q = mt::GameObject::Create("question");
    // The scale is zeroed before the component is added, so any growth seen below comes from the
    // component.
    q->transform().SetLocalScale(mt::Vector3(0));
    q->AddComponent<UIQuestionAnimation>();
    Frames(15);
    EXPECT_GT(q->transform().localScale().x, 0.2f);
    Frames(20);
    EXPECT_FLOAT_EQ(q->transform().localScale().x, 1.0f);

    // The capture has to exist before the helper's first frame, because the line it logs is
    // expected within that frame.
    mt::test::LogCapture log;
    mt::GameObject* o = mt::GameObject::Create("swing");
    o->transform().SetLocalPosition({1.5f, -2, 0.25f});
    o->AddComponent<test>();
    Frames(1);
    ASSERT_EQ(log.Count(mt::LogLevel::Info), 1u);
    EXPECT_EQ(log.lines[0].text, "(1.50, -2.00, 0.25)");
    // Tracks the lowest x over the swing, since the turning point may fall on any frame.
    float furthest = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        furthest = std::min(furthest, o->transform().localPosition().x);
    }
    // The turning point lies 86.2 to the left of the start: 1.5 - 86.2 = -84.7.
    EXPECT_NEAR(furthest, -84.7f, 1e-3f);
    EXPECT_NEAR(o->transform().localPosition().x, 1.5f, 1e-3f) << "there and back";
}

// ---- In play. ----

class FeedbackTest : public ScreensFixture {
protected:
    UIAnimation& animation() { return *Object("Interface")->GetComponent<UIAnimation>(); }
    UIPlaceHolder& Copy(const char* name) { return *Object(name)->GetComponent<UIPlaceHolder>(); }
    // Gives the index of a praise text with any opacity, or -1 when all are invisible. If several
    // were visible, the highest index would win.
    int ShowingPraise() {
        int showing = -1;
        for (size_t i = 0; i < animation()._animationsTexts.size(); ++i)
            if (animation()._animationsTexts[i]->GetComponent<mt::ui::Image>()->color.a > 0) showing = static_cast<int>(i);
        return showing;
    }
};

TEST_F(FeedbackTest, BothKindsOfFailureShowTheSameScreenWithTheirOwnPanel) {
    struct Case {
        const char* what;
        const char* level;
        std::vector<std::pair<int, int>> path;
        bool deadEnd;
    };
    const Case cases[] = {
        {"group left incomplete", kLevelPlain, {{0, 0}, {0, 1}}, false},
        {"dead end", kLevelDeadEnd, {{0, 1}, {0, 2}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework sets the fixture up once per test, so it is torn down and rebuilt by hand
        // to give each row a fresh game.
        TearDown();
        SetUp();
        Start({c.level});
        // Starts at 0, which differs from the expected id 1, so an event that never fires fails
        // the assertion below.
        int failedId = 0;
        bool failedAtDeadEnd = false;
        game().LevelFailed.Add([&](bool deadEnd, int id) {
            failedAtDeadEnd = deadEnd;
            failedId = id;
        });
        Draw(c.path, MergeTime(2));
        ASSERT_EQ(failedId, 1);
        ASSERT_EQ(failedAtDeadEnd, c.deadEnd);
        EXPECT_TRUE(Active("Level Failed"));
        EXPECT_FALSE(Active("Level Completed"));
        EXPECT_FALSE(Active("In Game"));
        EXPECT_FALSE(Active("Connect Panel"));
        EXPECT_TRUE(mt::Tween::IsTweening(Object("Sad Emoji")->transform())) << "the sad emoji swings";
        if (!c.deadEnd) {
            // The cell left out shows its question mark, popped in to full size.
            mt::Transform* question = Cell(0, 2)->transform().Find("Question");
            ASSERT_NE(question, nullptr);
            EXPECT_TRUE(question->gameObject().activeSelf());
            EXPECT_FLOAT_EQ(question->localScale().x, 1.0f);
        }
        EXPECT_EQ(Active("Dead End"), c.deadEnd);
        EXPECT_EQ(Active("Collect All"), !c.deadEnd);
        // Names the cell copies that belong to the panel expected in this case; the copies left
        // over are checked to be hidden further down.
        const std::vector<const char*> copies =
            c.deadEnd ? std::vector<const char*>{"Dead End Cell 1", "Dead End Cell 2"} : std::vector<const char*>{"Collect All Cell"};
        for (const char* name : copies) {
            EXPECT_TRUE(Active(name)) << name;
            EXPECT_EQ(Copy(name).PlaceHolderId(), 1) << name;
            EXPECT_EQ(Copy(name).Text(), "1") << name;
            // Ids start at 1 and the materials at 0, so id 1 takes its colour from entry 0.
            EXPECT_EQ(Copy(name).DiceColor(), PlaceHolderManager::Instance()->GetDiceMaterial()[0]->color)
                << name << ": the failing id's colour";
            EXPECT_EQ(Copy(name).round->color, Copy(name).DiceColor()) << name;
        }
        // The string_view makes std::find compare the text of the names; two plain char pointers
        // would be compared by address.
        for (const char* name : {"Collect All Cell", "Dead End Cell 1", "Dead End Cell 2"})
            if (std::find(copies.begin(), copies.end(), std::string_view(name)) == copies.end()) {
                EXPECT_FALSE(Active(name)) << name << " stays hidden with its panel";
            }
    }
}

// A merge into a dead end on a level that does not fail at once: no praise for it, the stuck
// cell is marked on the board at once, and the tap that ends the level keeps the mark and shows
// the dead-end panel clear of it.
TEST_F(FeedbackTest, AWrongMergeEarnsNoPraiseAndMarksTheStuckCell) {
    std::string level = kLevelDeadEnd;
    // Inserts the extra setting just before the last character, which must be the closing brace of
    // the level's JSON, so the text must not end in whitespace or a newline.
    level.insert(level.size() - 1, R"(, "isInstantGameOver": false)");
    Start({level});
    EXPECT_EQ(ShowingPraise(), -1);
    bool wrong = false;
    game().SuccessfulMergeOccured.Add([&](bool isWrong, PlaceHolderArray) { wrong = isWrong; });
    Draw({{0, 1}, {0, 2}}, MergeTime(2));
    ASSERT_TRUE(wrong) << "the merge ran into a dead end and play goes on";
    EXPECT_TRUE(Active("In Game"));
    EXPECT_EQ(ShowingPraise(), -1) << "no praise for a mistake";
    ASSERT_TRUE(Active("Dead End Mark"));
    // Only x and z are compared with the stuck cell, which leaves the mark free to sit at another
    // height.
    const mt::Vector3 mark = Object("Dead End Mark")->transform().position();
    const mt::Vector3 stuck = Cell(0, 2)->transform().position();
    EXPECT_NEAR(mark.x, stuck.x, 1e-4f);
    EXPECT_NEAR(mark.z, stuck.z, 1e-4f);

    // The next press and lift lose the level; the mark stays where it was.
    mt::Input::SetPointer(CellOnScreen(0, 0), true);
    Frames(2);
    mt::Input::SetPointer(CellOnScreen(0, 0), false);
    Frames(2);
    ASSERT_TRUE(game().IsGameOver());
    EXPECT_TRUE(Active("Dead End"));
    EXPECT_TRUE(Active("Dead End Mark"));
    EXPECT_NEAR(Object("Dead End Mark")->transform().position().x, stuck.x, 1e-4f);
}

TEST_F(FeedbackTest, TheInGamePanelPulsesUntilARightCellIsTouched) {
    Start({kLevelPlain});
    mt::Transform& panel = Object("Connect Panel")->transform();
    EXPECT_EQ(Copy("In Game Cell").Text(), "1") << "the copy shows the id to join";
    // The pulse swings up and down, so the test keeps the largest scale over 40 frames instead of
    // relying on one particular frame.
    float biggest = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        biggest = std::max(biggest, panel.localScale().x);
    }
    EXPECT_GT(biggest, 1.15f);
    Frames(5);

    const float before = panel.localScale().x;
    // The panel must be visibly enlarged at the moment of the touch, or there would be no settling
    // to observe.
    ASSERT_GT(before, 1.02f);
    mt::Input::SetPointer(CellOnScreen(0, 0), true);
    Frames(1);
    EXPECT_NEAR(panel.localScale().x, before, 0.03f) << "settles from where it was, no jump";
    Frames(16);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f) << "the pulse is over";

    // Joining the whole group and lifting: the next id is current and the panel pulses again.
    for (auto [r, c] : {std::pair{0, 1}, std::pair{0, 2}}) {
        // The start point is read once, before the inner loop, because SetPointer changes
        // mousePosition. The pointer then covers the distance in six equal steps, one per frame,
        // for example half of it at f = 3, and stays held throughout.
        const mt::Vector2 a(mt::Input::mousePosition());
        for (int f = 1; f <= 6; ++f) {
            mt::Input::SetPointer(a + (CellOnScreen(r, c) - a) * (static_cast<float>(f) / 6.0f), true);
            Frames(1);
        }
    }
    mt::Input::SetPointer(mt::Vector2(mt::Input::mousePosition()), false);
    Frames(1);
    Seconds(MergeTime(3));
    ASSERT_EQ(game().CurrentId(), 2);
    EXPECT_EQ(Copy("In Game Cell").Text(), "2");
    // Reset so that the peak of the first pulse cannot satisfy the check on the second.
    biggest = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        biggest = std::max(biggest, panel.localScale().x);
    }
    EXPECT_GT(biggest, 1.1f);
}

TEST_F(FeedbackTest, AWinShowsTheHappyScreenWithTheLevelNumber) {
    Start({kLevelPlain});
    Draw({{0, 0}, {0, 1}, {0, 2}}, MergeTime(3));
    // The second path starts on the cell where the first one ended, since the merged piece rests
    // there and counts towards the next id. The merge time is waited out separately on the next
    // line.
    Draw({{0, 2}, {1, 2}, {1, 1}, {1, 0}}, 0.1f);
    Seconds(MergeTime(4));
    EXPECT_TRUE(Active("Level Completed"));
    EXPECT_FALSE(Active("Level Failed"));
    EXPECT_FALSE(Active("Connect Panel"));
    EXPECT_EQ(Object("Level Text")->GetComponent<mt::ui::Text>()->text, "Level 1");
    Seconds(2);
    EXPECT_FLOAT_EQ(Object("Happy Emoji")->GetComponent<mt::ui::Image>()->color.a, 1.0f) << "kept after its punch";
    EXPECT_FLOAT_EQ(Object("Completed")->GetComponent<mt::ui::Image>()->color.a, 1.0f) << "the banner stays";
    EXPECT_EQ(Object("Completed")->transform().localPosition(), mt::Vector3(0)) << "slid back to its place";
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// On a large-number level the panels show the number the board's cells of that id show (the
// merged value), never the bare id: in play, after a merge, and on the failure panel.
TEST_F(FeedbackTest, PanelsShowTheNumberTheBoardShows) {
    Start({R"({"board": ["1 1 1", "2 2 2", "3 3 3"], "numbers": "large", "colors": ["#f25c54", "#f7b267", "#7bc950"]})"});
    EXPECT_EQ(Copy("In Game Cell").Text(), "1");
    EXPECT_EQ(Cell(0, 0)->Text(), "1");
    // Reads the wording from the panel's child named "Text", and gives "(none)" when there is no
    // such child instead of dereferencing null.
    auto words = [&](const char* panel) {
        mt::Transform* text = Object(panel)->transform().Find("Text");
        return text ? text->gameObject().GetComponent<mt::ui::Text>()->text : std::string("(none)");
    };
    // Kept as a copy taken during play, so it can be compared with the failure panel once the game
    // is over.
    const std::string inPlay = words("Connect Panel");
    Draw({{0, 0}, {0, 1}, {0, 2}}, MergeTime(3));
    ASSERT_EQ(game().CurrentId(), 2);
    // Three cells of 1 merge into 3, and the cells of the next id show that number.
    EXPECT_EQ(Cell(1, 0)->Text(), "3");
    EXPECT_EQ(Copy("In Game Cell").Text(), Cell(1, 0)->Text()) << "the panel and the board agree";
    // Two of the three cells of id 2 (and the merged one): the group is left incomplete.
    Draw({{0, 2}, {1, 2}, {1, 1}}, MergeTime(3));
    ASSERT_TRUE(game().IsGameOver());
    EXPECT_TRUE(Active("Collect All"));
    // Id and number differ here, 2 against 3, so a panel that printed the bare id would fail the
    // next check.
    EXPECT_EQ(Copy("Collect All Cell").PlaceHolderId(), 2);
    EXPECT_EQ(Copy("Collect All Cell").Text(), "3");
    EXPECT_EQ(words("Collect All"), inPlay) << "one wording in play and on failure";
}

}  // namespace
}  // namespace ui_test
