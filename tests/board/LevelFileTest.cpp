// Reading level files: a good file gives the board and its settings; a bad one gives one message
// that names the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/LevelFile.h"

namespace {

// Every switch set here is the opposite of its default, and the spacing differs from the default
// of 2, so a key that the parser skipped would show up as a failure. The defaults themselves are
// held by the next test.
TEST(LevelFile, ReadsBoardStyleAndSettings) {
    const char* text = R"({
        "board": ["1 1 2", ". x 2", "3 3 3"],
        "spacing": 1.8, "style": "dice", "numbers": "large", "isInstantGameOver": false,
        "colors": ["#ff0000", "#00FF0080", "#0000ff"],
        "models": {"1": "TweenBee", "3": "TweenCow"},
        "cellModels": [{"cell": [2, 1], "model": "TweenSaw"}],
        "first": [0, 0], "second": [1, 1],
        "merge": {"durationOfEachBallTween": 0.4, "shakeVibtro": 5},
        "camera": {"heightWidth": [2340, 1080], "fit": false}
    })";
    LevelData level;
    std::string error;
    // Parse works on the text alone; "a.json" is just the name that goes into a message. It must
    // succeed before the rest runs, since later lines index the colours and follow cell pointers.
    ASSERT_TRUE(LevelFile::Parse(text, "a.json", level, error)) << error;
    EXPECT_EQ(level.rows, 3);
    EXPECT_EQ(level.cols, 3);
    // Three rows of three make nine places, less the one dot: eight. The "x" is counted, because a
    // cell that is off is still a cell.
    ASSERT_EQ(level.cells.size(), 8u);  // the "." holds no cell
    EXPECT_EQ(level.HighestId(), 3);
    // Rows and columns count from 0, so this is the "x" in the middle. It comes back as a cell
    // marked off, while the dot to its left gives null, which callers have to expect.
    const LevelCell* off = level.CellAt(1, 1);
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->off);
    EXPECT_EQ(level.CellAt(1, 0), nullptr);
    // A model is given by id first, then by cell: both (2, 0) and (2, 1) hold id 3, but the entry
    // in cellModels wins for the second. Id 2 is in neither list, so its model stays empty.
    EXPECT_EQ(level.CellAt(0, 1)->model, "TweenBee");
    EXPECT_EQ(level.CellAt(2, 0)->model, "TweenCow");
    EXPECT_EQ(level.CellAt(2, 1)->model, "TweenSaw");
    EXPECT_EQ(level.CellAt(0, 2)->model, "");
    EXPECT_FLOAT_EQ(level.spacing, 1.8f);
    EXPECT_TRUE(level.dice);
    EXPECT_TRUE(level.largeNumbers);
    EXPECT_FALSE(level.isInstantGameOver);
    // Hex digits may be in either case. The last pair, 80, is 128 of 255, or about 0.502, so alpha
    // is compared with a tolerance instead of exactly.
    EXPECT_FLOAT_EQ(level.colors[1].g, 1.0f);
    EXPECT_NEAR(level.colors[1].a, 0.5f, 0.01f);
    // The second reference points at the cell that is off, which is allowed.
    EXPECT_EQ(level.secondRow, 1);
    EXPECT_FLOAT_EQ(level.durationOfEachBallTween, 0.4f);
    EXPECT_EQ(level.shakeVibrato, 5);
    EXPECT_FALSE(level.fitCamera);
    // The pair is written height first, so x holds the height.
    EXPECT_FLOAT_EQ(level.heightWidth.x, 2340);
}

// Just the board and the colours are required; leaving out either is an error, as the cases below
// show.
TEST(LevelFile, DefaultsForAMinimalFile) {
    LevelData level;
    std::string error;
    ASSERT_TRUE(LevelFile::Parse(R"({"board": ["1 1"], "colors": ["#ffffff"]})", "m.json", level, error)) << error;
    EXPECT_FALSE(level.dice);
    EXPECT_FALSE(level.largeNumbers);
    EXPECT_TRUE(level.isInstantGameOver);
    EXPECT_FLOAT_EQ(level.spacing, 2.0f);
    EXPECT_TRUE(level.customColors.empty());
}

TEST(LevelFile, BadFilesNameTheFileAndTheField) {
    struct Case {
        const char* text;
        // The whole message, compared exactly, so rewording one in the parser means changing it
        // here too.
        const char* message;
    };
    // The first text breaks off after 19 characters, so the error is placed at column 20, one past
    // the end. In "1 x 2 2" the "x" does not count towards id 1, which is left with a single cell.
    // The highest id may stand alone: "1 1 2" gets past the board rules and is refused for its
    // colours.
    const Case cases[] = {
        {R"({"board": ["1 1"], )", "bad.json: not valid JSON (line 1, column 20)"},
        {R"([1, 2])", "bad.json: the file must hold one JSON object"},
        {R"({"colors": ["#fff000"]})", "bad.json: board: missing (an array of rows)"},
        {R"({"board": "1 1", "colors": ["#fff000"]})", "bad.json: board: must be a non-empty array of rows"},
        {R"({"board": [11], "colors": ["#fff000"]})", "bad.json: board[0]: must be a text of cells separated by spaces"},
        {R"({"board": ["1 1 2", "2 2"], "colors": ["#fff000", "#000000"]})", "bad.json: board[1]: has 2 cells, board[0] has 3"},
        {R"({"board": ["1 1 a"], "colors": ["#fff000"]})",
         "bad.json: board[0]: \"a\" is not a cell: use an id from 1 to 999, \".\" or \"x\""},
        {R"({"board": ["1 1 0"], "colors": ["#fff000"]})",
         "bad.json: board[0]: \"0\" is not a cell: use an id from 1 to 999, \".\" or \"x\""},
        {R"({"board": ["1 1 3"], "colors": ["#fff000", "#000000", "#000000"]})",
         "bad.json: board: id 2 is missing (ids must run from 1 to 3 without gaps)"},
        {R"({"board": ["1 x 2 2"], "colors": ["#fff000", "#000000"]})", "bad.json: board: id 1 needs at least two cells"},
        {R"({"board": ["x ."], "colors": []})", "bad.json: board: holds no cell that is on"},
        {R"({"board": ["1 1 2"], "colors": ["#fff000"]})", "bad.json: colors: 1 colours for 2 ids"},
        {R"({"board": ["1 1"]})", "bad.json: colors: missing (one colour per id, \"#rrggbb\")"},
        {R"({"board": ["1 1"], "colors": ["red"]})", "bad.json: colors[0]: must be \"#rrggbb\" or \"#rrggbbaa\""},
        {R"({"board": ["1 1 2"], "colors": ["#fff000", "#000000"], "customColors": ["#000000"]})",
         "bad.json: customColors: 1 colours for 2 ids"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "spacing": "2"})", "bad.json: spacing: must be a number"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "spacing": 2.6})",
         "bad.json: spacing: must be at least 1.25208 and below 2.50416 so that side neighbours, and only they, are within reach"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "style": "cube"})", "bad.json: style: must be \"ball\" or \"dice\""},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "numbers": 1})", "bad.json: numbers: must be \"small\" or \"large\""},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "isInstantGameOver": "no"})",
         "bad.json: isInstantGameOver: must be true or false"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "isInstantGameover": false})", "bad.json: isInstantGameover: unknown field"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "models": {"one": "TweenBee"}})", "bad.json: models.one: key must be an id"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "models": {"1": 3}})", "bad.json: models.1: must be a model name"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "cellModels": [{"cell": [0, 5], "model": "TweenBee"}]})",
         "bad.json: cellModels[0].cell: [0, 5] is not a cell of the board"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "first": [0]})", "bad.json: first: must be [row, col]"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "merge": {"durationOfEachBallTween": -1}})",
         "bad.json: merge.durationOfEachBallTween: must lie between 0.01 and 10"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "merge": {"speed": 1}})", "bad.json: merge.speed: unknown field"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "camera": {"heightWidth": [0, 1080]}})",
         "bad.json: camera.heightWidth: must be [height, width] of the reference screen, both positive"},
    };
    for (const Case& c : cases) {
        // A new level and error for each case, so nothing left by one text can reach the next.
        LevelData level;
        std::string error;
        // A failed case does not stop the loop; the text is printed because the cases have no
        // names.
        EXPECT_FALSE(LevelFile::Parse(c.text, "bad.json", level, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(LevelFile, MissingFileIsAnErrorNotACrash) {
    LevelData level;
    std::string error;
    // Load puts the path as it was given at the front of the message, where Parse puts the name
    // passed to it.
    EXPECT_FALSE(LevelFile::Load("/nonexistent/level.json", level, error));
    EXPECT_EQ(error, "/nonexistent/level.json: cannot be read");
}

TEST(LevelFile, EveryShippedLevelReads) {
    // Read from the source tree, so a level added to the folder is covered without a change here.
    const std::filesystem::path dir = std::filesystem::path(MT_SOURCE_DIR) / "assets" / "levels";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        LevelData level;
        std::string error;
        EXPECT_TRUE(LevelFile::Load(entry.path().string(), level, error)) << error;
        ++count;
    }
    // Without this, a folder holding no level files would pass, as the loop would check nothing.
    // It is a lower bound: adding levels is fine, dropping below eight fails.
    EXPECT_GE(count, 8);
}

}  // namespace
