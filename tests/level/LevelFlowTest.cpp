/*
 * Plays runs of the level flow in an in-memory app and checks which scene opens, which counters
 * are stored and which level starts reach analytics. A typical test calls Build, sets preferences
 * if it needs them, then Boot, which opens the boot scene and the stored level. Next and Restart
 * ask the LevelController for a change and step enough frames for it to happen. Scene indices
 * gather in opened and analytics records in a memory outbox. The controller is shared between
 * tests, so those that boot once per case reset it first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "../core/TestEngine.h"
#include "../storage/TempFolder.h"
#include "LevelSceneShells.h"
#include "content/BuildSettings.h"
#include "content/GameScenes.h"
#include "level/LevelController.h"
#include "level/LevelLoading.h"
#include "level/LevelManager.h"
#include "level/PlayerProgress.h"
#include "platform/app/App.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/Time.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/device/LocalServices.h"
#include "platform/device/MemoryOutbox.h"
#include "platform/storage/Preferences.h"

namespace {

using namespace mt;

// kNonModulas stores the scene index to open and kModulas the number shown to the player. They
// part at a wrap: in a build of three levels repeating from 1, the third "next" leaves 1 in the
// first and 4 in the second.
constexpr const char* kNonModulas = LevelController::_levelNumberPrefStringNonModulas;
constexpr const char* kModulas = LevelController::_levelNumberPrefStringModulas;

// A fresh app run in memory, assembled by the App: a build of boot and levelCount level shells,
// whose level flow the tests drive step by step.
class LevelFlowTest : public ::testing::Test {
protected:
    LevelFlowTest() : app(Settings(*this)), driver(app), engine(app.engine()) {}
    static AppSettings Settings(LevelFlowTest& test) {
        AppSettings settings;
        settings.assetsDir = MT_DEFAULT_DATA_DIR;
        // The analytics records, to read back.
        settings.wrapAnalytics = [&test](std::unique_ptr<Outbox>) {
            // The outbox passed in is dropped and this one takes its place. The raw pointer is
            // taken before the move gives ownership away, so it is valid only while the new owner
            // keeps the outbox.
            auto outbox = std::make_unique<MemoryOutbox>();
            test.analytics = outbox.get();
            return std::unique_ptr<Outbox>(std::move(outbox));
        };
        return settings;
    }
    void SetUp() override {
        GameScenes::StartFreshRun();
        test::RegisterShellScenes(SceneManager::Get());
        SceneManager::Get().sceneLoaded().Add([this](Scene& s, LoadSceneMode) { opened.push_back(s.buildIndex()); });
    }
    // The controller is reached through a static instance, so its state would otherwise carry over
    // into the next test.
    void TearDown() override { LevelController::ResetForNewRun(); }

    // Boot takes scene index 0, so the levels are 1 to levelCount and a level's number in the
    // build is also its scene index.
    void Build(int levelCount, int levelToRepeatFrom) {
        test::SetShellBuildList(SceneManager::Get(), levelCount);
        BuildSettings::SetLevelToRepeatFrom(levelToRepeatFrom);
    }
    // Opens the boot scene, whose services wake as at a start, then the level a boot would,
    // without the loading screen's second.
    void Boot() {
        SceneManager::Get().LoadSceneNow(0);
        LevelController::Instance().Init();
        // A queued load takes effect at the end of a frame, so the objects of the level first run
        // in the second one.
        engine.Step(test::kFrame);
        engine.Step(test::kFrame);  // LevelManager starts
    }
    void Next() {
        LevelController::Instance().LoadNextLevel();
        // Twelve frames are 0.2 s, twice the tenth of a second the controller waits before it
        // changes the scene.
        test::StepFrames(engine, 12);
    }
    void Restart() {
        LevelController::Instance().RestartLevel();
        test::StepFrames(engine, 12);
    }
    int Active() { return SceneManager::Get().GetActiveScene().buildIndex(); }
    // Parses each record as JSON and keeps the ids of progression starts in the order they were
    // sent, passing over other events.
    std::vector<std::string> Starts() const {
        std::vector<std::string> ids;
        for (const auto& line : analytics->lines) {
            const auto r = nlohmann::json::parse(line);
            if (r["event"] == "progression" && r["status"] == "start") ids.push_back(r["id"]);
        }
        return ids;
    }

    // Must stay declared before app: members are initialised in declaration order, so the nullptr
    // would otherwise overwrite the pointer stored while app is built.
    MemoryOutbox* analytics = nullptr;  // set while the app is made
    App app;
    HeadlessDriver driver;
    Engine& engine;
    std::vector<int> opened;
};

TEST_F(LevelFlowTest, WrapGoesToTheLevelToRepeatFromWhileTheShownNumberKeepsRising) {
    // In the second row, four "next" from level 1 visit 2, 3, 2 and 3: scene 3 is active while the
    // shown number has risen from 1 to 5.
    struct Case {
        int levels;
        int repeatFrom;
        int nextCount;
        int scene;
        int shown;
    };
    // The last: a build of one level wraps at once.
    const Case cases[] = {{3, 1, 3, 1, 4}, {3, 2, 4, 3, 5}, {1, 1, 1, 1, 2}, {1, 1, 2, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels, repeat from " + std::to_string(c.repeatFrom));
        LevelController::ResetForNewRun();
        Preferences::DeleteAll();
        analytics->lines.clear();
        Build(c.levels, c.repeatFrom);
        Boot();
        for (int i = 0; i < c.nextCount; ++i) Next();
        EXPECT_EQ(Active(), c.scene);
        EXPECT_EQ(Preferences::GetInt(kNonModulas), c.scene);
        EXPECT_EQ(LevelController::Instance().GetCurrentLevelNumber(), c.shown);
        EXPECT_EQ(test::LabelText("LevelText"), "Level " + std::to_string(c.shown));
        ASSERT_FALSE(Starts().empty());
        // Ids are padded with zeros to four digits, so a shown level 5 gets three zeros and
        // becomes 0005.
        EXPECT_EQ(Starts().back(), nlohmann::json(std::string(4 - std::to_string(c.shown).size(), '0') +
                                                  std::to_string(c.shown)));
    }
}

TEST_F(LevelFlowTest, RestartKeepsTheCountersAndReportsTheSameLevelAgain) {
    Build(6, 1);
    Preferences::SetInt(kNonModulas, 5);
    Preferences::SetInt(kModulas, 5);
    Boot();
    Restart();
    Restart();
    EXPECT_EQ(opened, (std::vector<int>{0, 5, 5, 5}));  // boot, the stored level, two restarts
    EXPECT_EQ(Preferences::GetInt(kNonModulas), 5);
    EXPECT_EQ(Preferences::GetInt(kModulas), 5);
    EXPECT_EQ(test::LabelText("LevelText"), "Level 5");
    EXPECT_EQ(test::LabelText("LevelSuccessText"), "Level 5");
    // Level 5 opened three times but has two starts: the opening at boot sends none, the two
    // restarts send one each.
    EXPECT_EQ(Starts(), (std::vector<std::string>{"0005", "0005"}));
}

// A level opened from the map is played as itself and leaves the counters alone, as do the
// levels "next" goes on to, until the stored level: there the counters' flow goes on.
TEST_F(LevelFlowTest, LevelsFromTheMapArePlayedAgainWithoutMovingTheCounters) {
    Build(6, 1);
    Preferences::SetInt(kNonModulas, 4);
    Preferences::SetInt(kModulas, 4);
    Boot();
    auto open = [this](int level) {
        LevelController::Instance().OpenFromMap(level);
        // Opening from the map needs no tenth of a second, so two frames are enough here.
        test::StepFrames(engine, 2);
    };
    struct Step {
        const char* what;
        int scene, stored, shown;
    };
    // One stored value serves both checks because no wrap happens in this test, so the two
    // counters stay equal.
    auto expect = [this](const Step& s) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(Active(), s.scene);
        EXPECT_EQ(Preferences::GetInt(kNonModulas), s.stored);
        EXPECT_EQ(Preferences::GetInt(kModulas), s.stored);
        EXPECT_EQ(test::LabelText("LevelText"), "Level " + std::to_string(s.shown));
    };
    open(2);
    expect({"level 2 from the map", 2, 4, 2});
    Restart();
    expect({"its restart", 2, 4, 2});
    Next();
    expect({"next from it", 3, 4, 3});
    Next();
    expect({"next reaches the stored level", 4, 4, 4});
    Next();
    expect({"and goes on as before", 5, 5, 5});
    open(5);
    expect({"the stored level from the map", 5, 5, 5});
    // Level 6 is the last of the build and lies past the stored 5. With no level 7 to go on to,
    // "next" returns to 5 and the counters do not move.
    open(6);
    Next();
    expect({"next after the last level, played again: the stored level", 5, 5, 5});
    EXPECT_EQ(Starts(), (std::vector<std::string>{"0002", "0002", "0003", "0004", "0005", "0005", "0006", "0005"}));
    EXPECT_EQ(opened, (std::vector<int>{0, 4, 2, 2, 3, 4, 5, 5, 6, 5}));
    // Level 6 was played from the map, yet the furthest level stays at the 5 the counters reached.
    EXPECT_EQ(PlayerProgress::Furthest(), 5);
    test::LogCapture log;
    // One past the last level: the request is refused with an error and level 5 stays open.
    open(7);
    EXPECT_EQ(Active(), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// After a wrap the stored level goes back; the furthest level reached stays for the map.
TEST_F(LevelFlowTest, TheFurthestLevelOutlivesTheWrap) {
    Build(3, 2);
    Boot();
    Next();
    Next();
    EXPECT_EQ(PlayerProgress::Furthest(), 3);
    // The third "next" is the wrap: 3 is the last level, so the stored level falls from 3 to 2.
    Next();
    EXPECT_EQ(Active(), 2);
    EXPECT_EQ(PlayerProgress::StoredLevel(), 2);
    EXPECT_EQ(PlayerProgress::Furthest(), 3);
}

// The shown number at its extremes: it never wraps to a negative level (nor its analytics id),
// and a damaged one below 1 reads as level 1.
TEST_F(LevelFlowTest, ShownNumberStaysInRangeAtItsExtremes) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int stored;
        int shown;      // before the next level
        int shownNext;  // after it
    };
    // At the int maximum "next" leaves the number as it is, since one more would overflow, while
    // one below it still rises. Stored values of 0 or less show as 1 and so go on to 2, just as a
    // stored 1 does.
    const Case cases[] = {{kMax, kMax, kMax}, {kMax - 1, kMax - 1, kMax}, {1, 1, 2},
                          {0, 1, 2},          {-5, 1, 2},                 {std::numeric_limits<int>::min(), 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LevelController::ResetForNewRun();
        Preferences::DeleteAll();
        analytics->lines.clear();
        Build(3, 1);
        Preferences::SetInt(kModulas, c.stored);
        Boot();
        EXPECT_EQ(LevelController::Instance().GetCurrentLevelNumber(), c.shown);
        Next();
        EXPECT_EQ(Preferences::GetInt(kModulas), c.shownNext);
        EXPECT_EQ(test::LabelText("LevelText"), "Level " + std::to_string(c.shownNext));
        const std::string id = std::to_string(c.shownNext);
        // The min keeps the unsigned subtraction from wrapping: the int maximum has ten digits,
        // and 4 - 10 as a size_t would ask for a huge run of zeros. A one-digit 2 gets three zeros
        // and gives 0002.
        EXPECT_EQ(Starts(), (std::vector<std::string>{std::string(4 - std::min<size_t>(id.size(), 4), '0') + id}));
    }
}

TEST_F(LevelFlowTest, SceneChangesOnlyAfterTheTenthOfASecond) {
    Build(3, 1);
    Boot();
    LevelController::Instance().LoadNextLevel();
    test::StepFrames(engine, 5);  // 0.083 s
    EXPECT_EQ(Active(), 1);
    // Seven frames in all make 0.117 s. The sixth falls right on 0.1 s, where rounding could
    // decide either way, so it is not checked.
    test::StepFrames(engine, 2);
    EXPECT_EQ(Active(), 2);
}

TEST_F(LevelFlowTest, MissingPiecesAreReportedAndPlayGoesOn) {
    test::LogCapture log;
    Build(2, 1);
    // A build without the services and without a LevelManager.
    SceneManager::Get().RegisterBuilder(BootScene::kName, [](Scene&) {});
    // These scenes have the two labels but no LevelManager to hand the controller a level to
    // repeat from, which is why the wrap below finds none.
    SceneManager::Get().SetFallbackBuilder([](Scene& scene) {
        LevelServices::AddLevelLabel(scene, test::AddLabel(scene, "LevelText"), test::AddLabel(scene, "LevelSuccessText"));
    });
    Boot();
    Next();
    EXPECT_EQ(Active(), 2);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.lines[0].text.find("No AdsManager"), std::string::npos) << log.lines[0].text;

    // The wrap with no level to repeat from goes to level 1, not to the boot scene.
    log.lines.clear();
    Next();
    EXPECT_EQ(Active(), 1);
    EXPECT_EQ(Preferences::GetInt(kNonModulas), 1);
    // Two "next" raise the shown number from 1 to 3 even though the second one went back to scene
    // 1.
    EXPECT_EQ(LevelController::Instance().GetCurrentLevelNumber(), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // no advert, no level to repeat from
}

TEST_F(LevelFlowTest, StoredLevelOutsideTheBuildOpensAPlayableLevel) {
    test::LogCapture log;
    Build(4, 3);
    struct Case {
        int stored;
        int opens;
    };
    // Levels removed by an update go to the level to repeat from; nonsense goes to level 1.
    const Case cases[] = {{9, 3}, {-1, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LevelController::ResetForNewRun();
        log.lines.clear();
        Preferences::SetInt(kNonModulas, c.stored);
        // Has to come before Boot, which calls Init, where the level is chosen, before it steps
        // the first frame.
        LevelController::Instance().SetRecycleLevelNumber(3);  // as the boot scene's LevelManager does
        Boot();
        EXPECT_EQ(Active(), c.opens);
        // The corrected level is also written back, so a stored 9 in this build of four becomes 3
        // and the next start no longer meets the bad value.
        EXPECT_EQ(Preferences::GetInt(kNonModulas), c.opens);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
}

TEST_F(LevelFlowTest, LevelToRepeatFromOutsideTheLevelsFallsBackToOne) {
    Build(4, 1);
    SceneManager::Get().LoadSceneNow(1);
    // Four levels make 1 to 4 the accepted range, so 4 is the last value kept and 5 the first
    // refused. A refused value becomes 1, not the nearest end of the range.
    const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {5, 1}, {4, 4}, {2, 2}};
    for (const auto& [set, kept] : cases) {
        auto* manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        manager->LevelToRepeatFrom = set;
        // Called directly and with no frame stepped, so the field shows the result of this check
        // alone.
        manager->OnValidate();
        EXPECT_EQ(manager->LevelToRepeatFrom, kept) << set;
    }
}

TEST_F(LevelFlowTest, BuildFileNamesTheFieldItCannotUse) {
    test::TempFolder folder;
    const std::string path = folder.File("build.json");
    struct Case {
        const char* text;
        int level;
        const char* error;
    };
    // Two level scenes after boot make 1 and 2 the usable values. A missing field gives 1 without
    // an error, while a wrong one also gives 1 but is reported; a quoted "2" counts as wrong
    // because text is not converted to a number.
    const Case cases[] = {
        {R"({"scenes": ["boot", "a", "b"], "LevelToRepeatFrom": 2})", 2, nullptr},
        {R"({"scenes": ["boot", "a", "b"]})", 1, nullptr},
        {R"({"scenes": ["boot", "a", "b"], "LevelToRepeatFrom": 3})", 1, "\"LevelToRepeatFrom\" is 3, not a level scene (1 to 2)"},
        {R"({"scenes": ["boot", "a", "b"], "LevelToRepeatFrom": 0})", 1, "\"LevelToRepeatFrom\" is 0"},
        {R"({"scenes": ["boot", "a", "b"], "LevelToRepeatFrom": "2"})", 1, "\"LevelToRepeatFrom\" must be a whole number"},
        // Would read as 1 once narrowed to 32 bits.
        {R"({"scenes": ["boot", "a", "b"], "LevelToRepeatFrom": 4294967297})", 1, "\"LevelToRepeatFrom\" is 4294967297"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(path) << c.text;
        test::LogCapture log;
        // Load succeeds even when the field is unusable: the scene list is still taken and the
        // fault shows only in the log.
        ASSERT_TRUE(BuildSettings::Load(path, SceneManager::Get()));
        EXPECT_EQ(BuildSettings::LevelToRepeatFrom(), c.level);
        EXPECT_EQ(SceneManager::Get().sceneCountInBuildSettings(), 3);
        // A null error means the file must load in silence; the checks further down would have no
        // log line to read.
        if (!c.error) {
            EXPECT_TRUE(log.lines.empty());
            continue;
        }
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(log.lines[0].text.find(path), std::string::npos);
        EXPECT_NE(log.lines[0].text.find(c.error), std::string::npos) << log.lines[0].text;
    }
}

TEST_F(LevelFlowTest, TheGamesOwnBuildFileIsUsable) {
    test::LogCapture log;
    ASSERT_TRUE(BuildSettings::Load(std::string(MT_SOURCE_DIR) + "/assets/build.json", SceneManager::Get()));
    EXPECT_TRUE(log.lines.empty());
    // Boot has to come first, because a run starts by opening scene index 0.
    EXPECT_EQ(SceneManager::Get().buildList().front(), "boot");
    EXPECT_GE(BuildSettings::LevelToRepeatFrom(), 1);
}

TEST_F(LevelFlowTest, LoadingScreenCyclesItsTextThenOpensTheStoredLevel) {
    Build(3, 1);
    Preferences::SetInt(kNonModulas, 2);
    // Set to another value first, so that the 60 checked at the end must come from the run itself.
    Time::SetTargetFrameRate(-1);
    SceneManager::Get().LoadSceneNow(0);
    GameObject* label = GameObject::Find("LoadingText");
    ASSERT_NE(label, nullptr);
    Ref<ui::Text> text(label->GetComponent<ui::Text>());
    // The text after each frame, from the first (the loading screen's Start) until the boot
    // scene is gone.
    std::vector<std::pair<int, std::string>> changes;
    // Ninety frames are 1.5 s, a limit that ends the loop should the level never open.
    for (int frame = 1; frame <= 90 && Active() == 0; ++frame) {
        engine.Step(test::kFrame);
        // The step that opens the level destroys the label with the boot scene, so the Ref is
        // tested before the text is read.
        if (!text) break;
        if (changes.empty() || changes.back().second != text->text) changes.emplace_back(frame, text->text);
    }
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_EQ(Active(), 2);
    EXPECT_EQ(opened.back(), 2);
    ASSERT_GE(changes.size(), 5u);
    const char* expected[] = {"LOADING...", "LOADING..", "LOADING.", "LOADING..", "LOADING..."};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(changes[i].second, expected[i]);
        // Changes come 0.2 s apart, or 12 frames, counted from the first recorded one. The
        // tolerance of 0.02 s allows for a change landing one frame (0.017 s) early or late.
        EXPECT_NEAR((changes[i].first - changes[0].first) * test::kFrame, 0.2 * static_cast<double>(i), 0.02) << i;
    }
    // The loading screen's second runs from the end of the first frame, so the level opens at
    // about 1.017 s.
    EXPECT_NEAR(static_cast<double>(Time::time()), 1.0 + test::kFrame, 0.02);
}

}  // namespace
