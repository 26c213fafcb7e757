// The teaching cards seen, kept under "Seen Cards": each once, in the order seen; a bad stored
// text costs only this key and the next card seen repairs it.
#include <gtest/gtest.h>

#include "level/SeenCards.h"
#include "level/StoredKey.h"
#include "platform/storage/Preferences.h"

namespace {

using mt::Preferences;

// Covers the seen cards from two sides: See and Seen working over the stored text, and Parse given
// a text directly. UseMemory runs around each test, because the first one expects no card seen at
// its start. The second overwrites the key on each pass, so its cases do not depend on each other.
class SeenCardsTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::UseMemory(); }
    void TearDown() override { Preferences::UseMemory(); }
};

TEST_F(SeenCardsTest, EachCardIsKeptOnceAndSavedWithTheVersion) {
    EXPECT_FALSE(SeenCards::Seen("dice"));
    SeenCards::See("dice");
    SeenCards::See("diagonals");
    SeenCards::See("dice");
    EXPECT_TRUE(SeenCards::Seen("dice"));
    EXPECT_TRUE(SeenCards::Seen("diagonals"));
    EXPECT_FALSE(SeenCards::Seen("holes"));
    EXPECT_EQ(Preferences::GetString(SeenCards::kKey), "dice,diagonals");
    EXPECT_EQ(Preferences::GetString(StoredKey::kVersionKey), "1");
}

TEST_F(SeenCardsTest, ABadTextReadsAsNoneAndIsRepaired) {
    // One fault rejects the whole text: "dice,,holes" has two good names, yet Parse gives none.
    const char* bad[] = {"dice,,holes", "Dice", "dice,dice", "dice;holes", ",", "a b"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::vector<std::string> names;
        EXPECT_FALSE(SeenCards::Parse(text, names));
        EXPECT_TRUE(names.empty());
        Preferences::SetString(SeenCards::kKey, text);
        EXPECT_FALSE(SeenCards::Seen("dice"));
        SeenCards::See("holes");
        // Nothing is salvaged from the bad text: after "dice,dice" only the new card is stored.
        EXPECT_EQ(Preferences::GetString(SeenCards::kKey), "holes");
    }
    std::vector<std::string> names;
    EXPECT_TRUE(SeenCards::Parse("", names));
    EXPECT_TRUE(SeenCards::Parse("large-numbers,dead-ends", names));
    EXPECT_EQ(names, (std::vector<std::string>{"large-numbers", "dead-ends"}));
}

}  // namespace
