/*
 * Checks the services around the game: analytics and social records, ads and haptic pulses.
 * Analytics and social calls end as lines of JSON in an outbox, which is either a file in a
 * temporary folder or a list in memory that the test reads back. The clients are reached through
 * static calls, so an outbox must be installed before the call under test and is replaced when the
 * test ends. The file tests also put broken, foreign or full files in the outbox's place and check
 * what is left on disk.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "../core/TestEngine.h"
#include "../storage/TempFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/device/Haptics.h"
#include "platform/device/LocalServices.h"
#include "platform/device/MemoryOutbox.h"
#include "platform/device/SocialClient.h"
#include "services/AdsManager.h"
#include "services/FBManager.h"
#include "services/SDKAnalyticsControl.h"
#include "services/SDK_Glue.h"

namespace {

using namespace mt;

// Parsing runs with exceptions off, so a broken line becomes a discarded value and keeps its place
// in the list. Callers can thus count torn lines as well as good ones. A file that does not exist
// gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> records;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line, nullptr, false));
    return records;
}

// Unlike ReadLines, this throws on a line that is not JSON, which fails the test: records in
// memory are expected to be whole.
std::vector<std::string> Events(const MemoryOutbox& outbox) {
    std::vector<std::string> events;
    for (const auto& line : outbox.lines) events.push_back(nlohmann::json::parse(line)["event"].get<std::string>());
    return events;
}

// Fields are set before the component wakes, as scene assembly does.
GameObject* AddSocial(const std::string& name, bool enabled) {
    GameObject* o = GameObject::Create(name);
    // While the object is inactive, adding the component does not wake it, so the switch below is
    // in place when activation does. Setting it on an active object would come too late.
    o->SetActive(false);
    o->AddComponent<TovrinSDK::FBManager>()->socialSdkEnabled = enabled;
    o->SetActive(true);
    return o;
}

// Runs in a loaded scene with an engine, which as a member exists before SetUp is called.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Get().SetBuildList({"boot", "level1"});
        SceneManager::Get().RegisterBuilder("level1", [](Scene&) {});
        // Index 1 is "level1", the one scene with a builder here; "boot" is just a name in the
        // list.
        SceneManager::Get().LoadSceneNow(1);
    }
    // The outboxes are global, so they are replaced here to keep a later test from writing to this
    // test's folder or list.
    void TearDown() override { LocalServices::UseMemory(); }

    Engine engine;
};

TEST_F(ServicesTest, LevelStartAndWinLeaveTwoProgressionRecordsInTheOutboxFile) {
    test::TempFolder folder;
    ASSERT_TRUE(LocalServices::UseDataFolder(folder.path()));
    // Creating the component writes the "initialise" record, which is why three records are
    // expected for two level calls.
    GameObject::Create("analytics")->AddComponent<TovrinSDK::SDKAnalyticsControl>();
    SDK_Glue::GA_OnLevelStart(7);
    SDK_Glue::GA_OnLevelComplete(7);

    const auto records = ReadLines(folder.File(LocalServices::kAnalyticsOutbox));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["event"], "initialise");
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(records[i]["service"], "analytics");
        EXPECT_EQ(records[i]["event"], "progression");
        EXPECT_EQ(records[i]["id"], "0007");
        // Sequence numbers are compared with the first record's, so the test needs no fixed
        // starting number, just steps of one within the same session.
        EXPECT_EQ(records[i]["seq"].get<int>(), records[0]["seq"].get<int>() + static_cast<int>(i));
        EXPECT_EQ(records[i]["session"], records[0]["session"]);
        EXPECT_TRUE(records[i]["time"].is_string());
    }
    EXPECT_EQ(records[1]["status"], "start");
    EXPECT_EQ(records[2]["status"], "complete");
}

TEST_F(ServicesTest, ProgressionIdIsTheLevelNumberPaddedToFourDigits) {
    auto memory = std::make_unique<MemoryOutbox>();
    // The reference stays usable after the move because the client then owns the outbox, until it
    // is replaced.
    MemoryOutbox& outbox = *memory;
    AnalyticsClient::Use(std::move(memory));
    // The minus sign is not counted among the four digits: -5 becomes "-0005", while 12345 is left
    // at its full length. The last case is the lowest int, written as a subtraction because
    // 2147483648 does not fit in an int; code that padded by negating the number would overflow on
    // it.
    const std::pair<int, const char*> cases[] = {{1, "0001"},   {12, "0012"},  {999, "0999"},
                                                 {12345, "12345"}, {-5, "-0005"}, {-12345, "-12345"},
                                                 {-2147483647 - 1, "-2147483648"}};
    constexpr size_t kCases = std::size(cases);
    for (const auto& [level, id] : cases) SDK_Glue::GA_OnLevelFail(level);
    TovrinSDK::SDKAnalyticsControl::SampleDesignEvent();
    // One record for each case and one design event; no component was created here, so there is no
    // "initialise" record.
    ASSERT_EQ(outbox.lines.size(), kCases + 1);
    for (size_t i = 0; i < kCases; ++i) {
        const auto record = nlohmann::json::parse(outbox.lines[i]);
        EXPECT_EQ(record["status"], "fail");
        EXPECT_EQ(record["id"], cases[i].second);
    }
    const auto design = nlohmann::json::parse(outbox.lines[kCases]);
    EXPECT_EQ(design["event"], "design");
    EXPECT_EQ(design["id"], "SOME_DESIGNEVENT_0");
}

TEST_F(ServicesTest, OutboxLineCutShortByACrashDoesNotSpoilTheNextRecord) {
    test::TempFolder folder;
    ASSERT_TRUE(LocalServices::UseDataFolder(folder.path()));
    const std::string path = folder.File(LocalServices::kAnalyticsOutbox);
    // The text has no closing newline, as after a crash in mid-write. The temporary stream closes
    // at the end of the statement, so the text is on disk before the next record is added.
    std::ofstream(path) << "{\"event\":\"progre";
    SDK_Glue::GA_OnLevelStart(3);
    const auto records = ReadLines(path);
    // Two lines mean the cut one was ended first; had the new record been joined to it, there
    // would be one unreadable line and level 3 would be lost.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].is_discarded());
    EXPECT_EQ(records[1]["id"], "0003");
}

// Nothing in the outbox's place is written through: the link's target, the other name of a
// hard link, a FIFO or a folder are left as they were, with one error line for the run.
TEST_F(ServicesTest, OutboxFollowsNoLinkAndWritesOnlyARegularFileOfItsOwn) {
    test::TempFolder folder;
    const std::string path = folder.File(LocalServices::kAnalyticsOutbox);
    const std::string target = folder.File("system-file");
    struct Case {
        const char* what;
        // The makers return void because the ASSERT macros need that. A failed assertion leaves
        // just the maker, not the test around it.
        std::function<void()> make;
        const char* message;
    };
    // The link to nowhere matters because opening it for creation would make the file it names.
    // The FIFO has no reader, so a plain blocking open for writing would hang the test.
    const Case cases[] = {
        {"symbolic link", [&] { ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0); }, "is a symbolic link"},
        {"link to nowhere", [&] { ASSERT_EQ(symlink(folder.File("none").c_str(), path.c_str()), 0); }, "is a symbolic link"},
        {"hard link", [&] { ASSERT_EQ(link(target.c_str(), path.c_str()), 0); }, "has another hard link"},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "is not a regular file"},
        {"folder", [&] { ASSERT_TRUE(std::filesystem::create_directory(path)); }, "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, including the folder. A symbolic link is removed
        // itself, not followed, and dropping the hard link leaves the target with a single name
        // again.
        std::filesystem::remove_all(path);
        std::filesystem::remove(folder.File("none"));
        std::ofstream(target) << "keep\n";
        c.make();
        // Installed anew for each case, so the error that is logged once for a run can appear
        // again.
        ASSERT_TRUE(LocalServices::UseDataFolder(folder.path()));
        test::LogCapture log;
        SDK_Glue::GA_OnLevelStart(3);
        SDK_Glue::GA_OnLevelComplete(3);
        EXPECT_EQ(ReadLines(target).size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(folder.File("none")));
        // Two records are refused but one line is logged, so a blocked outbox does not flood the
        // log.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(log.lines[0].text.find(c.message), std::string::npos) << log.lines[0].text;
    }
}

// A full disk (here the process's file-size limit) takes a record whole or not at all; each
// record lost meanwhile is counted once, in the first record written afterwards.
TEST_F(ServicesTest, OutboxOnAFullDiskLeavesNoTornLineAndCountsTheLosses) {
    test::TempFolder folder;
    ASSERT_TRUE(LocalServices::UseDataFolder(folder.path()));
    const std::string path = folder.File(LocalServices::kAnalyticsOutbox);
    // Written while there is room, so the file exists and its size can serve as the mark for the
    // limit.
    SDK_Glue::GA_OnLevelStart(1);
    const auto before = std::filesystem::file_size(path);
    // Passing the limit would otherwise end the process by this signal; when it is ignored, the
    // write fails with an error instead.
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit full = saved;
    // Just the soft limit is lowered, so the process may raise it again. The system can still
    // accept the first 20 bytes of a record, so the unchanged size checked below shows that no
    // such fragment stays behind.
    full.rlim_cur = before + 20;  // room for part of a record only
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    test::LogCapture log;
    for (int level = 2; level <= 4; ++level) SDK_Glue::GA_OnLevelStart(level);
    EXPECT_EQ(std::filesystem::file_size(path), before);
    // Lifted before the next records, which need the room.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    SDK_Glue::GA_OnLevelStart(5);
    SDK_Glue::GA_OnLevelStart(6);
    // Three records were lost, but they gave a single error line.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    const auto records = ReadLines(path);
    // Levels 1, 5 and 6 remain. Level 5 carries the count of 3 for levels 2 to 4, and level 6 has
    // none, so the count starts over once it has been written.
    ASSERT_EQ(records.size(), 3u);
    for (const auto& r : records) EXPECT_FALSE(r.is_discarded());
    EXPECT_EQ(records[1]["id"], "0005");
    EXPECT_EQ(records[1]["lost"], 3);
    EXPECT_FALSE(records[2].contains("lost"));
}

TEST_F(ServicesTest, RewardedVideoAnswersNoRewardBeforeReturning) {
    auto* ads = GameObject::Create("ads")->AddComponent<TovrinSDK::AdsManager>();
    std::vector<bool> answers;
    ads->ShowRewardedVideo([&](bool rewarded) { answers.push_back(rewarded); });
    // The answer is there with no engine step in between, so a caller must expect its callback to
    // run inside the call. An empty callback is accepted as well.
    EXPECT_EQ(answers, std::vector<bool>{false});
    ads->ShowRewardedVideo(nullptr);
    ads->ShowInterstitial();
    EXPECT_FALSE(ads->IsRewardedAdAvailable());

    // The interstitial timer starts at its limit, so it never moves.
    ads->enableAds = true;
    test::StepFrames(engine, 10);
    EXPECT_FLOAT_EQ(ads->elapsedInterstitialTimer(), 25.0f);
}

TEST_F(ServicesTest, SocialSdkIsInitialisedOnceAndActivatedAtStartAndEachResume) {
    auto memory = std::make_unique<MemoryOutbox>();
    MemoryOutbox& outbox = *memory;
    SocialClient::Use(std::move(memory));

    AddSocial("fb", true);
    // Both records are there as soon as the object is activated, before any step.
    EXPECT_EQ(Events(outbox), (std::vector<std::string>{"initialise", "activate_app"}));

    engine.SetApplicationPaused(true);
    // Pausing adds nothing; the resume below is what activates again.
    EXPECT_EQ(outbox.lines.size(), 2u);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(Events(outbox), (std::vector<std::string>{"initialise", "activate_app", "activate_app"}));

    // A later copy still activates once, then goes at the end of the frame.
    Ref<GameObject> copy(AddSocial("fb copy", true));
    // The fourth record is the copy's activation. A second "initialise" would have made five.
    EXPECT_EQ(outbox.lines.size(), 4u);
    EXPECT_TRUE(copy);
    // The reference turns false once the object is destroyed, which takes until the end of this
    // step.
    engine.Step(test::kFrame);
    EXPECT_FALSE(copy);

    // The first copy survives a scene load and keeps answering resumes.
    SceneManager::Get().LoadScene(1);
    engine.Step(test::kFrame);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    // Exactly one more record: none would mean the first object went with its scene, and two would
    // mean the copy was still listening.
    EXPECT_EQ(outbox.lines.size(), 5u);
}

// With the switch off, neither waking nor a pause and resume leaves a record, and the client is
// never initialised.
TEST_F(ServicesTest, SocialSwitchOffMakesNoSocialCall) {
    auto memory = std::make_unique<MemoryOutbox>();
    MemoryOutbox& outbox = *memory;
    SocialClient::Use(std::move(memory));
    AddSocial("fb", false);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_TRUE(outbox.lines.empty());
    EXPECT_FALSE(SocialClient::IsInitialised());
}

}  // namespace

namespace {

TEST(HapticsTest, DesktopPulsesAreLoggedAtDebugLevelAndHeard) {
    mt::test::LogCapture log;
    std::vector<mt::HapticImpact> heard;
    const mt::EventHandle h = mt::Haptics::played().Add([&](mt::HapticImpact i) { heard.push_back(i); });
    mt::Haptics::Play(mt::HapticImpact::Light);
    mt::Haptics::Play(mt::HapticImpact::Heavy);
    // The event is static and outlives the test, while the listener holds a reference to a local
    // list, so it must be removed before the test returns.
    mt::Haptics::played().Remove(h);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].level, mt::LogLevel::Debug);
    EXPECT_EQ(log.lines[0].text, "haptic pulse: light");
    EXPECT_EQ(log.lines[1].text, "haptic pulse: heavy");
    EXPECT_EQ(heard, (std::vector<mt::HapticImpact>{mt::HapticImpact::Light, mt::HapticImpact::Heavy}));
}

}  // namespace
