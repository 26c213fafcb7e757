// The custom-level slot: a board that is no file of the build plays as a level, restarts as
// itself, goes where its owner says on "next", and leaves the level counters alone.
#include "../ui/ScreensFixture.h"
#include "content/CustomLevel.h"
#include "level/LevelHelp.h"
#include "level/ScreenName.h"
#include "platform/storage/Preferences.h"

namespace ui_test {
namespace {

class CustomLevelTest : public ScreensFixture {
protected:
    static LevelData Parse(const char* text) {
        LevelData data;
        std::string error;
        EXPECT_TRUE(LevelFile::Parse(text, "custom.json", data, error)) << error;
        return data;
    }
    std::string SceneName() { return engine->scenes().GetActiveScene().name(); }
    int Counter(const char* key) { return mt::Preferences::GetInt(key, 1); }
};

TEST_F(CustomLevelTest, PlaysRestartsAndGoesOnWithoutTheCounters) {
    Start({kLevelPlain, kLevelPlain});
    int boards = 0;
    CustomLevel::SetNext(CustomLevel::Origin::Endless, [&boards] {
        ++boards;
        CustomLevel::Open(Parse(kLevelPlain), CustomLevel::Origin::Endless);
    });
    CustomLevel::Open(Parse(kLevelDeadEnd), CustomLevel::Origin::Endless);
    Seconds(0.5f);
    EXPECT_EQ(SceneName(), CustomLevel::kSceneName);
    EXPECT_EQ(ActiveIndex(), -1);
    EXPECT_EQ(ScreenName::Current(), "level");
    ASSERT_NE(Cell(1, 2), nullptr);
    EXPECT_EQ(Cell(0, 0)->PlaceHolderId(), 2);

    // A dead end, then a restart: the same board again, the failure still counted.
    Draw({{0, 1}, {0, 2}}, MergeTime(2));
    EXPECT_TRUE(game().IsGameOver());
    EXPECT_EQ(LevelHelp::Instance().Count(), 1);
    ASSERT_TRUE(Tap("restart"));
    Seconds(0.5f);
    EXPECT_EQ(SceneName(), CustomLevel::kSceneName);
    EXPECT_EQ(Cell(0, 0)->PlaceHolderId(), 2);
    EXPECT_FALSE(game().IsGameOver());
    EXPECT_EQ(LevelHelp::Instance().Count(), 1);

    Draw({{0, 2}, {0, 1}}, MergeTime(2));
    Draw({{0, 1}, {0, 0}}, MergeTime(2));
    Draw({{0, 0}, {1, 0}, {1, 1}, {1, 2}}, MergeTime(4) + 1.0f);
    ASSERT_TRUE(Tap("next"));
    Seconds(0.5f);
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(SceneName(), CustomLevel::kSceneName);
    EXPECT_EQ(Cell(0, 0)->PlaceHolderId(), 1) << "the owner's next board";
    EXPECT_EQ(LevelHelp::Instance().Count(), 0);
    EXPECT_EQ(Counter(LevelController::_levelNumberPrefStringNonModulas), 1);
    EXPECT_EQ(Counter(LevelController::_levelNumberPrefStringModulas), 1);
    EXPECT_EQ(std::count(loads.begin(), loads.end(), 1), 1) << "level 1 opened once, at the boot";
}

}  // namespace
}  // namespace ui_test
