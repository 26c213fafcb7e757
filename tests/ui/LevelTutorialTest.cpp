// The tutorial hands of a level file: paths of board cells, refused with the field named.
#include <gtest/gtest.h>

#include <string>

#include "content/LevelFile.h"

namespace {

// The text is spliced in raw, so a case can pass a tutorial that isn't even an object. The board
// has two rows of three, with [1, 0] left empty by the dot.
std::string WithTutorial(const std::string& tutorial) {
    return R"({"board": ["1 1 2", ". 2 2"], "colors": ["#ff0000", "#00ff00"], "tutorial": )" + tutorial + "}";
}

TEST(LevelTutorial, ReadsHandPathsInDrawingOrder) {
    LevelData level;
    std::string error;
    ASSERT_TRUE(LevelFile::Parse(WithTutorial(R"({"hands": [[[0, 0], [0, 1]], [[0, 1], [0, 2], [1, 2]]],
        "wrongHand": [[1, 1]], "wrongHand1": [[0, 2]], "onlyOneHand": true})"),
                                 "t.json", level, error))
        << error;
    ASSERT_EQ(level.hands.size(), 2u);
    ASSERT_EQ(level.hands[1].size(), 3u);
    // Cells are [row, col]; the unequal pair 1, 2 would expose a swap.
    EXPECT_EQ(level.hands[1][2].row, 1);
    EXPECT_EQ(level.hands[1][2].col, 2);
    // A wrong hand is a single path, one bracket level shallower than hands, so [[1, 1]] is one
    // cell.
    ASSERT_EQ(level.wrongHand.size(), 1u);
    EXPECT_EQ(level.wrongHand[0].col, 1);
    EXPECT_EQ(level.wrongHand1.size(), 1u);
    EXPECT_TRUE(level.onlyOneHand);

    // The same level object is parsed into again, so these checks hold only if the hands of the
    // first parse are cleared when a file has no tutorial.
    ASSERT_TRUE(LevelFile::Parse(R"({"board": ["1 1"], "colors": ["#ff0000"]})", "n.json", level, error));
    EXPECT_TRUE(level.hands.empty());
    EXPECT_TRUE(level.wrongHand.empty());
    EXPECT_FALSE(level.onlyOneHand);
}

TEST(LevelTutorial, BadHandsNameTheField) {
    struct Row {
        const char* tutorial;
        const char* message;
    };
    // Indices in a message run from the outside in: hands[1][1] is the second cell of the second
    // hand, here the empty [1, 0]. The whole text is compared, so rewording a parser message means
    // changing its row.
    const Row rows[] = {
        {R"([1])", "t.json: tutorial: must be an object"},
        {R"({"hand": []})", "t.json: tutorial.hand: unknown field"},
        {R"({"hands": {}})", "t.json: tutorial.hands: must be an array of paths"},
        {R"({"hands": [[]]})", "t.json: tutorial.hands[0]: must be a non-empty array of [row, col] cells"},
        {R"({"hands": [[[0, 0]], [[0, 0], [1, 0]]]})", "t.json: tutorial.hands[1][1]: [1, 0] is not a cell of the board"},
        {R"({"wrongHand": [[0, 0, 1]]})", "t.json: tutorial.wrongHand[0]: must be [row, col]"},
        {R"({"onlyOneHand": 1})", "t.json: tutorial.onlyOneHand: must be true or false"},
    };
    for (const Row& r : rows) {
        // Fresh for each row, so a message left from the row before can't satisfy the comparison.
        LevelData level;
        std::string error;
        EXPECT_FALSE(LevelFile::Parse(WithTutorial(r.tutorial), "t.json", level, error)) << r.tutorial;
        EXPECT_EQ(error, r.message);
    }
}

}  // namespace
