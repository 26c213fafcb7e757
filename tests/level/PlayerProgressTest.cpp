// The player's progress beside the level counters: a file from before it opens with its
// progress, best stars are kept, a bad value costs only its key, and a reset clears progress
// and nothing else.
#include <gtest/gtest.h>

#include "../core/TestEngine.h"
#include "level/LevelController.h"
#include "level/PlayerProgress.h"
#include "level/StoredKey.h"
#include "platform/storage/Preferences.h"

namespace {

using mt::Preferences;

// Seeds Preferences with raw values, calls PlayerProgress, then checks both what its getters
// return and the text left under each key. The raw text matters because later runs read it back.
// UseMemory runs before and after each test, and the tests count on starting without keys: the
// first expects the version key to be absent until something is written.
class PlayerProgressTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::UseMemory(); }
    void TearDown() override { Preferences::UseMemory(); }
};

TEST_F(PlayerProgressTest, AFileFromBeforeOpensWithItsLevelAndNoStars) {
    Preferences::SetInt(LevelController::_levelNumberPrefStringNonModulas, 7);
    Preferences::SetInt(LevelController::_levelNumberPrefStringModulas, 7);
    Preferences::SetString("_IS_GAME_SOUND_ON", "False");
    EXPECT_EQ(PlayerProgress::StoredLevel(), 7);
    // No furthest level has been written yet, so it comes from the stored level, 7.
    EXPECT_EQ(PlayerProgress::Furthest(), 7);
    EXPECT_TRUE(PlayerProgress::AllStars().empty());
    EXPECT_TRUE(PlayerProgress::VibrationOn());
    EXPECT_FALSE(Preferences::HasKey(StoredKey::kVersionKey)) << "reading writes nothing";

    // The key keeps the stored level too, so that a wrap (which sets the stored level back)
    // loses nothing.
    PlayerProgress::Reach(5);
    // Reach writes the larger of its argument and the furthest level so far: 5 against 7 stores 7,
    // and 9 against 7 below stores 9.
    EXPECT_EQ(Preferences::GetString(PlayerProgress::kFurthestKey), "7");
    PlayerProgress::Reach(9);
    EXPECT_EQ(Preferences::GetString(PlayerProgress::kFurthestKey), "9");
    EXPECT_EQ(Preferences::GetString(StoredKey::kVersionKey), "1");
    // After a wrap the stored level goes back; the furthest stays.
    Preferences::SetInt(LevelController::_levelNumberPrefStringNonModulas, 3);
    // The larger of the two values counts: 9 under the key against a stored level of 3.
    EXPECT_EQ(PlayerProgress::Furthest(), 9);
}

TEST_F(PlayerProgressTest, StarsKeepTheBestOfEachLevel) {
    EXPECT_TRUE(PlayerProgress::RecordStars(10, 1));
    EXPECT_TRUE(PlayerProgress::RecordStars(2, 3));
    EXPECT_FALSE(PlayerProgress::RecordStars(2, 2)) << "a replay with help keeps the best";
    EXPECT_TRUE(PlayerProgress::RecordStars(10, 2));
    // Level 0 and a count of 4 stars are both refused, and neither leaves an entry in the text
    // checked below.
    EXPECT_FALSE(PlayerProgress::RecordStars(0, 3));
    EXPECT_FALSE(PlayerProgress::RecordStars(3, 4));
    // Entries are ordered by level as a number, not by time of recording or as text: 10 was
    // recorded first, and "10" would sort before "2".
    EXPECT_EQ(Preferences::GetString(PlayerProgress::kStarsKey), "2:3,10:2");
    EXPECT_EQ(PlayerProgress::Stars(2), 3);
    EXPECT_EQ(PlayerProgress::Stars(10), 2);
    EXPECT_EQ(PlayerProgress::Stars(4), 0);
    EXPECT_EQ(PlayerProgress::StarsFor(0), 3);
    EXPECT_EQ(PlayerProgress::StarsFor(1), 2);
    EXPECT_EQ(PlayerProgress::StarsFor(2), 1);
    // The result goes down by one from 3 but stops at 1, so 9 gives the same as 2.
    EXPECT_EQ(PlayerProgress::StarsFor(9), 1);
}

TEST_F(PlayerProgressTest, ABadValueCostsOnlyItsKeyAndTheNextWriteRepairsIt) {
    mt::test::LogCapture quiet;
    Preferences::SetInt(LevelController::_levelNumberPrefStringNonModulas, 4);
    // One fault rejects the whole text: "2:3,2:1" starts with a valid pair, yet it reads as no
    // stars because level 2 comes twice.
    for (const char* stars : {"2:4", "x", "2:3,2:1", "2:3,", ",2:3", "0:1", "1001:2", "2:3;4:1", "2:+3", "2 :3"}) {
        SCOPED_TRACE(stars);
        mt::test::LogCapture log;
        Preferences::SetString(PlayerProgress::kStarsKey, stars);
        Preferences::SetString(PlayerProgress::kFurthestKey, "6");
        EXPECT_TRUE(PlayerProgress::AllStars().empty());
        EXPECT_TRUE(PlayerProgress::AllStars().empty());
        EXPECT_EQ(log.Count(mt::LogLevel::Error), 1u) << "one line, not one per read";
        EXPECT_EQ(PlayerProgress::Furthest(), 6) << "the other keys are read as they are";
    }
    for (const char* furthest : {"abc", "0", "-3", "7.5", "99999", ""}) {
        SCOPED_TRACE(furthest);
        Preferences::SetString(PlayerProgress::kFurthestKey, furthest);
        // The fallback is the stored level, set to 4 at the top. A bad text is not partly used:
        // "7.5" gives 4, not 7.
        EXPECT_EQ(PlayerProgress::Furthest(), 4);
    }
    Preferences::SetInt(PlayerProgress::kFurthestKey, 12);  // a number where text belongs
    EXPECT_EQ(PlayerProgress::Furthest(), 4);
    Preferences::SetString(PlayerProgress::kVibrationKey, "maybe");
    EXPECT_TRUE(PlayerProgress::VibrationOn());

    // Recording over an unreadable text starts from an empty list, so only the new pair is
    // written.
    Preferences::SetString(PlayerProgress::kStarsKey, "oops");
    EXPECT_TRUE(PlayerProgress::RecordStars(3, 2));
    EXPECT_EQ(Preferences::GetString(PlayerProgress::kStarsKey), "3:2");
    PlayerProgress::Reach(8);
    // The key held the number 12 until this write. Had it counted, the furthest would be 12, not
    // 8.
    EXPECT_EQ(PlayerProgress::Furthest(), 8);
    PlayerProgress::SetVibrationOn(false);
    EXPECT_FALSE(PlayerProgress::VibrationOn());
    EXPECT_EQ(Preferences::GetString(PlayerProgress::kVibrationKey), "False");
}

TEST_F(PlayerProgressTest, ResetClearsProgressAndKeepsTheSwitches) {
    Preferences::SetInt(LevelController::_levelNumberPrefStringNonModulas, 9);
    // The counters differ and neither is 1, so a leftover value cannot pass for a reset one.
    Preferences::SetInt(LevelController::_levelNumberPrefStringModulas, 70);
    PlayerProgress::Reach(20);
    PlayerProgress::RecordStars(3, 3);
    PlayerProgress::SetVibrationOn(false);
    Preferences::SetString("_IS_GAME_SOUND_ON", "False");
    Preferences::SetString("_IS_GAME_MUSIC_ON", "True");
    Preferences::SetString("Daily Won", "2027-01-01");
    Preferences::SetString("Editor Level", "MT1-abc");
    PlayerProgress::Reset();
    EXPECT_EQ(PlayerProgress::StoredLevel(), 1);
    EXPECT_EQ(LevelController::Instance().GetCurrentLevelNumber(), 1);
    // This needs both the furthest key (20) and the stored level (9) cleared, since the larger one
    // counts.
    EXPECT_EQ(PlayerProgress::Furthest(), 1);
    EXPECT_TRUE(PlayerProgress::AllStars().empty());
    EXPECT_FALSE(Preferences::HasKey("Daily Won"));
    EXPECT_FALSE(PlayerProgress::VibrationOn());
    EXPECT_EQ(Preferences::GetString("_IS_GAME_SOUND_ON"), "False");
    EXPECT_EQ(Preferences::GetString("_IS_GAME_MUSIC_ON"), "True");
    EXPECT_EQ(Preferences::GetString("Editor Level"), "MT1-abc");
    LevelController::ResetForNewRun();
}

}  // namespace
