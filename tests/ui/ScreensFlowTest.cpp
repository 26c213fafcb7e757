// The result screens and their buttons in whole play: fail, restart, the skip button after a
// failed attempt, skip, win, and the sound switch across level loads.
#include "ScreensFixture.h"
#include "audio/MusicController.h"
#include "content/LevelFile.h"
#include "content/Palette.h"
#include "level/SeenCards.h"
#include "platform/ui/Text.h"

namespace ui_test {
namespace {

const mt::Vector2 kSkipShown{-180.2f, -280.0f};

class ScreensFlowTest : public ScreensFixture {};

TEST_F(ScreensFlowTest, SkipSlidesInAfterAFailedAttemptAndGoesToTheNextLevel) {
    Start({kLevelPlain, kLevelPlain});
    const mt::Vector2 waiting = SkipPosition();
    Seconds(1);
    EXPECT_EQ(SkipPosition(), waiting) << "no skip on the first attempt";
    EXPECT_FALSE(Tap("skip")) << "waiting off the screen";

    Draw({{0, 0}, {0, 1}}, MergeTime(2));  // leaves (0,2) out
    EXPECT_TRUE(Active("Level Failed"));
    EXPECT_FALSE(Active("In Game"));
    EXPECT_TRUE(GameManager::HasFailedOnce());

    ASSERT_TRUE(Tap("restart"));
    Seconds(0.15f);
    ASSERT_EQ(loads.back(), 1) << "the same level again";
    EXPECT_TRUE(game().HasFailedOnceInThisLevel());
    EXPECT_EQ(SkipPosition(), waiting);
    Seconds(0.25f);
    EXPECT_NE(SkipPosition(), waiting) << "sliding in after 0.2 s";
    Seconds(1);
    EXPECT_NEAR(SkipPosition().x, kSkipShown.x, 0.01f);
    EXPECT_NEAR(SkipPosition().y, kSkipShown.y, 0.01f);

    const int sounds = ButtonSounds();
    mt::ui::Button* skip = mt::ui::Button::Find("skip");
    ASSERT_TRUE(Tap("skip"));
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    EXPECT_FALSE(skip->interactable);
    EXPECT_FALSE(GameManager::HasFailedOnce()) << "skipping clears the fail flag";
    Seconds(0.2f);
    EXPECT_EQ(ActiveIndex(), 2);
    const mt::Vector2 nextWaiting = SkipPosition();
    Seconds(1);
    EXPECT_EQ(SkipPosition(), nextWaiting) << "a fresh level offers no skip";
}

// The failure screen says the level is lost above the reason, keeps its sad face, and offers
// skip at once; a dead end's words name the number that had to touch the merged cell.
TEST_F(ScreensFlowTest, TheFailureScreenSaysSoKeepsItsFaceAndOffersSkipAtOnce) {
    struct Case {
        const char* what;
        const char* level;
        std::vector<std::pair<int, int>> path;
        const char* panel;
        const char* heading;
    };
    const Case cases[] = {
        {"collect all", kLevelPlain, {{0, 0}, {0, 1}}, "Collect All", "Level failed"},
        {"dead end", kLevelDeadEnd, {{0, 1}, {0, 2}}, "Dead End", "Level failed: a dead end!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Start({c.level, kLevelPlain});
        Draw(c.path, MergeTime(2));
        ASSERT_TRUE(game().IsGameOver());
        Seconds(4);  // long past the face's shake
        mt::Transform* panel = Object("Interface")->transform().Find(std::string("Play Frame/Level Failed/") + c.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->gameObject().activeInHierarchy());
        EXPECT_EQ(panel->Find("Title")->gameObject().GetComponent<mt::ui::Text>()->text, c.heading);
        if (std::string(c.what) == "dead end") {
            EXPECT_EQ(panel->Find("Words")->gameObject().GetComponent<mt::ui::Text>()->text, "merged where no 2\ntouches them");
        }
        EXPECT_EQ(Object("Sad Emoji")->GetComponent<mt::ui::Image>()->color.a, 1.0f);
        ASSERT_TRUE(Tap("skip")) << "offered on the first failure";
        Seconds(0.2f);
        EXPECT_EQ(ActiveIndex(), 2);
        EXPECT_FALSE(GameManager::HasFailedOnce());
    }
}

// A level that brings a rule opens with its card once: the first touch puts it away and is a press
// on the board all the same, and the card is not shown again, after a restart or in a new run.
TEST_F(ScreensFlowTest, ATeachingCardShowsOnceAndItsTouchPlaysOn) {
    const char* level = R"({"board": ["1 1 1", "2 2 2"], "colors": ["#f25c54", "#f7b267"], "style": "dice",
                            "tutorial": {"card": "dice"}})";
    Start({level, kLevelPlain});
    ASSERT_TRUE(Active("Teaching Card"));
    EXPECT_FALSE(SeenCards::Seen("dice"));
    Seconds(1);
    EXPECT_TRUE(Active("Teaching Card")) << "it waits for the player";
    Draw({{0, 0}, {0, 1}, {0, 2}}, MergeTime(3));
    EXPECT_FALSE(Active("Teaching Card"));
    EXPECT_EQ(game().CurrentId(), 2) << "the touch that put it away drew the path";
    EXPECT_TRUE(SeenCards::Seen("dice"));
    ASSERT_TRUE(Tap("restart"));
    Seconds(0.5f);
    EXPECT_FALSE(Active("Teaching Card"));
}

// Every card name the level reader takes has a card to show, with its example's cells: a name
// added to the reader alone would open its levels with no card and no word of it.
TEST_F(ScreensFlowTest, EveryCardALevelMayNameShowsItsExample) {
    ASSERT_GT(LevelFile::CardCount(), 0);
    for (int i = 0; i < LevelFile::CardCount(); ++i) {
        const std::string name = LevelFile::CardName(i);
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        Start({R"({"board": ["1 1 1", "2 2 2"], "colors": ["#f25c54", "#f7b267"], "tutorial": {"card": ")" + name + R"("}})"});
        EXPECT_TRUE(Active("Teaching Card"));
        EXPECT_NE(mt::GameObject::Find("Example Cell 1"), nullptr);
    }
}

// The last chapter's last level won: the finale card comes in over the win card with the stars
// of every level, and Next goes on with the wrap as after any last level.
TEST_F(ScreensFlowTest, TheLastLevelsWinShowsTheFinaleAndNextWrapsOn) {
    Start(std::vector<std::string>(60, kLevelPlain));
    LevelController::Instance().GoToScene(60);
    for (int i = 0; i < 60 && ActiveIndex() != 60; ++i) Frames(1);
    ASSERT_EQ(ActiveIndex(), 60);
    Seconds(0.5f);
    EXPECT_FALSE(Active("Finale Card"));
    Draw({{0, 0}, {0, 1}, {0, 2}}, MergeTime(3));
    Draw({{0, 2}, {1, 2}, {1, 1}, {1, 0}}, 1.6f);  // the win, 1.5 s after the lift
    ASSERT_TRUE(Active("Level Completed"));
    EXPECT_FALSE(Active("Finale Card")) << "after the win's own stars";
    Seconds(2);
    ASSERT_TRUE(Active("Finale Card"));
    const auto* stars = Object("Interface")->transform().Find("Level Completed/Win Frame/Finale Card/Stars");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->gameObject().GetComponent<mt::ui::Text>()->text, "3 of 180");
    ASSERT_TRUE(Tap("next"));
    Seconds(0.5f);
    EXPECT_NE(ActiveIndex(), 60) << "the wrap goes on";
    EXPECT_FALSE(Active("Finale Card"));
}

// A board the solver proves lost from the start says so and offers skip at once; a winnable one,
// and one past the solver's cap (not judged), offer neither.
TEST_F(ScreensFlowTest, ALevelThatCannotBeWonSaysSoAndOffersSkip) {
    struct Case {
        const char* board;
        bool judgedLost;
    };
    const Case cases[] = {
        {R"({"board": ["1 2 1"]})", true},
        {R"({"board": ["1 1 2", "3 . 3"]})", true},  // the hole splits id 3: no path takes it whole
        {kLevelPlain, false},
        {R"({"board": ["1 2 1 3 3 3 3 3"]})", false},  // wider than the solver takes: not judged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        TearDown();
        SetUp();
        Start({c.board, kLevelPlain});
        const mt::Vector2 waiting = SkipPosition();
        Seconds(1);
        EXPECT_EQ(Active("Cannot Be Won"), c.judgedLost);
        if (!c.judgedLost) {
            EXPECT_EQ(SkipPosition(), waiting);
            continue;
        }
        EXPECT_NEAR(SkipPosition().x, kSkipShown.x, 0.01f);
        ASSERT_TRUE(Tap("skip"));
        Seconds(0.2f);
        EXPECT_EQ(ActiveIndex(), 2);
        EXPECT_FALSE(Active("Cannot Be Won"));
    }
}

TEST_F(ScreensFlowTest, AWinAfterARestartClearsTheFailFlag) {
    Start({kLevelPlain, kLevelPlain});
    Draw({{0, 0}, {0, 1}}, MergeTime(2));
    ASSERT_TRUE(Tap("restart"));
    Seconds(0.5f);
    ASSERT_TRUE(game().HasFailedOnceInThisLevel());

    Draw({{0, 0}, {0, 1}, {0, 2}}, MergeTime(3));
    Draw({{0, 2}, {1, 2}, {1, 1}, {1, 0}}, MergeTime(4));
    EXPECT_TRUE(Active("Level Completed"));
    EXPECT_FALSE(Active("In Game"));
    EXPECT_FALSE(GameManager::HasFailedOnce());
    ASSERT_TRUE(Tap("next"));
    Seconds(0.2f);
    EXPECT_EQ(ActiveIndex(), 2);
    const mt::Vector2 waiting = SkipPosition();
    Seconds(1);
    EXPECT_EQ(SkipPosition(), waiting);
}

// Restart, next and skip each act once a scene; the sound switch any number of times.
TEST_F(ScreensFlowTest, EachSceneChangingButtonActsOnce) {
    Start({kLevelPlain, kLevelPlain, kLevelPlain});
    struct Case {
        const char* button;
        int expectedScene;
    };
    // Fail level 1 and restart it; win it and go on; fail level 2, restart, and skip it.
    Draw({{0, 0}, {0, 1}}, MergeTime(2));
    for (const Case& c : {Case{"restart", 1}, Case{"next", 2}, Case{"skip", 3}}) {
        SCOPED_TRACE(c.button);
        if (std::string(c.button) == "next") {
            Draw({{0, 0}, {0, 1}, {0, 2}}, MergeTime(3));
            Draw({{0, 2}, {1, 2}, {1, 1}, {1, 0}}, MergeTime(4));
        }
        if (std::string(c.button) == "skip") {
            Draw({{0, 0}, {0, 1}}, MergeTime(2));
            ASSERT_TRUE(Tap("restart"));
            Seconds(1.5f);
        }
        const size_t loadsBefore = loads.size();
        const int soundsBefore = ButtonSounds();
        ASSERT_TRUE(Tap(c.button));
        ASSERT_TRUE(Tap(c.button)) << "still on screen while the change is pending";
        EXPECT_EQ(ButtonSounds(), soundsBefore + 1);
        Seconds(0.5f);
        EXPECT_EQ(loads.size(), loadsBefore + 1);
        EXPECT_EQ(ActiveIndex(), c.expectedScene);
    }
    // The sound switch is no scene change: it answers every press, without the button sound.
    const int soundsBefore = ButtonSounds();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("sound"));
    EXPECT_FALSE(SoundController::IsSoundOn());
    EXPECT_EQ(ButtonSounds(), soundsBefore);
}

// The top bar's restart mid-level: the level opens again from its start, and it is no failure:
// no fail flag, so no skip button on the next attempt.
TEST_F(ScreensFlowTest, RestartInPlayReopensTheLevelWithoutAFailure) {
    Start({kLevelPlain, kLevelPlain});
    Draw({{0, 0}, {0, 1}, {0, 2}}, MergeTime(3));
    ASSERT_EQ(game().CurrentId(), 2);
    const int sounds = ButtonSounds();
    const size_t opened = loads.size();
    const mt::Vector2 waiting = SkipPosition();
    ASSERT_TRUE(Tap("restart")) << "the in-play restart is in the top bar";
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    Seconds(0.3f);
    ASSERT_EQ(loads.size(), opened + 1);
    EXPECT_EQ(loads.back(), 1) << "the same level again";
    EXPECT_EQ(game().CurrentId(), 1) << "from its start";
    EXPECT_FALSE(GameManager::HasFailedOnce());
    Seconds(1);
    EXPECT_EQ(SkipPosition(), waiting) << "no skip: nothing failed";
}

// A new scene comes in from the page's colour over a moment, not with a hard cut, and the veil
// never takes a press.
TEST_F(ScreensFlowTest, ANewSceneFadesInFromThePagesColour) {
    Start({kLevelPlain, kLevelPlain});
    mt::GameObject* veil = Object("Scene Fade");
    ASSERT_NE(veil, nullptr);
    const mt::ui::Image* image = veil->GetComponent<mt::ui::Image>();
    EXPECT_GT(image->color.a, 0.5f) << "still mostly veiled two frames in";
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_FLOAT_EQ(image->color.r, Palette::Background.r);
    Seconds(0.5f);
    EXPECT_FALSE(veil->activeSelf()) << "gone once faded";
    LevelController::Instance().LoadNextLevel();
    Seconds(0.15f);
    ASSERT_EQ(ActiveIndex(), 2);
    EXPECT_TRUE(Active("Scene Fade")) << "every scene fades in";
}

// The music switch beside the sound switch: music stops and starts, stored; sounds go on.
TEST_F(ScreensFlowTest, TheMusicSwitchTurnsOnlyTheMusicOff) {
    Start({kLevelPlain, kLevelPlain});
    auto musicSprite = [&] { return Object("Music")->GetComponent<mt::ui::Image>()->sprite; };
    auto musicStops = [&] {
        return std::count_if(audio->events().begin(), audio->events().end(),
                             [](const mt::AudioEvent& e) { return e.kind == mt::AudioEventKind::Stop; });
    };
    EXPECT_EQ(musicSprite(), "button_music_on");
    const auto stops = musicStops();
    ASSERT_TRUE(Tap("music"));
    EXPECT_EQ(musicSprite(), "button_music_off");
    EXPECT_EQ(mt::Preferences::GetString(MusicController::kMusicSwitchKey), "False");
    EXPECT_GT(musicStops(), stops) << "the music stops at once";
    EXPECT_TRUE(SoundController::IsSoundOn()) << "sounds keep their own switch";

    LevelController::Instance().LoadNextLevel();
    Seconds(0.3f);
    ASSERT_EQ(ActiveIndex(), 2);
    EXPECT_EQ(musicSprite(), "button_music_off") << "shown as stored when the level opens";
    ASSERT_TRUE(Tap("music"));
    EXPECT_EQ(musicSprite(), "button_music_on");
    EXPECT_EQ(mt::Preferences::GetString(MusicController::kMusicSwitchKey), "True");
}

TEST_F(ScreensFlowTest, TheSoundButtonFollowsTheStoredSwitchAcrossLevelLoads) {
    Start({kLevelPlain, kLevelPlain});
    EXPECT_EQ(SoundSprite(), "button_sound_on");
    ASSERT_TRUE(Tap("sound"));
    EXPECT_EQ(SoundSprite(), "button_sound_off");
    EXPECT_EQ(mt::Preferences::GetString(SoundController::kSoundSwitchKey), "False");

    LevelController::Instance().LoadNextLevel();
    Seconds(0.3f);
    ASSERT_EQ(ActiveIndex(), 2);
    EXPECT_EQ(SoundSprite(), "button_sound_off") << "shown as stored when the level opens";
    ASSERT_TRUE(Tap("sound"));
    EXPECT_EQ(SoundSprite(), "button_sound_on");
    EXPECT_TRUE(SoundController::IsSoundOn());

    // Switched off, a button still acts, silently.
    ASSERT_TRUE(Tap("sound"));
    Draw({{0, 0}, {0, 1}}, MergeTime(2));
    const int sounds = ButtonSounds();
    ASSERT_TRUE(Tap("restart"));
    Seconds(0.2f);
    EXPECT_EQ(ButtonSounds(), sounds);
    EXPECT_EQ(loads.back(), 2);
}

TEST_F(ScreensFlowTest, ButtonPressesNeverReachTheBoard) {
    Start({kLevelPlain});
    // The sound button sits over the board's corner on no level, but the hint panel and label
    // catch presses: pressing there and sliding onto a cell starts no path.
    mt::ui::Button* sound = mt::ui::Button::Find("sound");
    mt::Rect r;
    ASSERT_TRUE(sound->ScreenRect(r));
    mt::Input::SetPointer(r.center(), true);
    Frames(1);
    for (int f = 1; f <= 10; ++f) {
        mt::Input::SetPointer(r.center() + (CellOnScreen(0, 0) - r.center()) * (static_cast<float>(f) / 10.0f), true);
        Frames(1);
    }
    EXPECT_FALSE(game()._lineManager->IsLineBeingDrawn());
    mt::Input::SetPointer(CellOnScreen(0, 0), false);
    Frames(1);
    EXPECT_TRUE(SoundController::IsSoundOn()) << "released off the button: no click";
}

}  // namespace
}  // namespace ui_test
