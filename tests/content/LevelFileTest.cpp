// Reading level files: a good file gives the board and its settings; a bad one gives one message
// that names the file and the field.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/LevelFile.h"

namespace {

// The board mixes the three kinds of place: a cell with an id, "." for a hole and "x" for a cell
// that is switched off.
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
    ASSERT_TRUE(LevelFile::Parse(text, "a.json", level, error)) << error;
    EXPECT_EQ(level.rows, 3);
    EXPECT_EQ(level.cols, 3);
    ASSERT_EQ(level.cells.size(), 8u);  // the "." holds no cell
    EXPECT_EQ(level.HighestId(), 3);
    // A switched-off cell is still in the list, with its flag set, while a hole has no entry and
    // CellAt gives null for it. Code that walks the board has to tell the two apart.
    const LevelCell* off = level.CellAt(1, 1);
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->off);
    EXPECT_EQ(level.CellAt(1, 0), nullptr);
    // A model is looked up from the particular to the general: [2, 1] has id 3, yet its own entry
    // beats that id's TweenCow. Id 2 has no entry at all, so its model stays empty.
    EXPECT_EQ(level.CellAt(0, 1)->model, "TweenBee");
    EXPECT_EQ(level.CellAt(2, 0)->model, "TweenCow");
    EXPECT_EQ(level.CellAt(2, 1)->model, "TweenSaw");
    EXPECT_EQ(level.CellAt(0, 2)->model, "");
    EXPECT_FLOAT_EQ(level.spacing, 1.8f);
    EXPECT_TRUE(level.dice);
    EXPECT_TRUE(level.largeNumbers);
    EXPECT_FALSE(level.isInstantGameOver);
    EXPECT_FLOAT_EQ(level.colors[1].g, 1.0f);
    // Alpha 0x80 is 128 / 255, about 0.502, hence the tolerance.
    EXPECT_NEAR(level.colors[1].a, 0.5f, 0.01f);
    // "second" points at the switched-off cell [1, 1] and is accepted; a hole is refused, as a
    // case in the next table shows.
    EXPECT_EQ(level.secondRow, 1);
    EXPECT_FLOAT_EQ(level.durationOfEachBallTween, 0.4f);
    // The key in the file is "shakeVibtro", unlike the member's spelling. Files and messages use
    // the key, so renaming it would turn existing files away as having an unknown field.
    EXPECT_EQ(level.shakeVibrato, 5);
    EXPECT_FALSE(level.fitCamera);
    // The pair is height first, so x holds the height.
    EXPECT_FLOAT_EQ(level.heightWidth.x, 2340);
}

// These values decide how a file that leaves the fields out plays, so changing a default changes
// such levels without touching their files.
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

// Messages are compared whole, so their wording, the path to the field and the numbers in them are
// all fixed by this table.
TEST(LevelFile, BadFilesNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Some numbers can be traced. The broken text is 19 characters long, so parsing stops at
    // column 20. In "1 x 2 2" the "x" does not count towards id 1, which leaves it a single cell.
    // The board "x ." comes with an empty colour list, yet the board is what gets reported.
    // Spacing 1.25208 puts the second cell along 2.50416 away, which is still within reach;
    // 1.25209 puts it at 2.50418, just outside.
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
        {R"({"board": ["1 1", "2 2", "3 3", "4 4", "5 5", "6 6", "7 7", "8 8", "9 9", "10 10", "11 11", "12 12", "13 13"]})", "bad.json: colors: missing, and the stock list has 12 colours for 13 ids"},
        {R"({"board": ["1 1"], "colors": ["red"]})", "bad.json: colors[0]: must be \"#rrggbb\" or \"#rrggbbaa\""},
        {R"({"board": ["1 1 2"], "colors": ["#fff000", "#000000"], "customColors": ["#000000"]})",
         "bad.json: customColors: 1 colours for 2 ids"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "spacing": "2"})", "bad.json: spacing: must be a number"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "spacing": 1.25208})",
         "bad.json: spacing: must be from 1.25209 to 2.50416 so that side neighbours, and only they, are within reach"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "spacing": 2.6})",
         "bad.json: spacing: must be from 1.25209 to 2.50416 so that side neighbours, and only they, are within reach"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "style": "cube"})", "bad.json: style: must be \"ball\" or \"dice\""},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "numbers": 1})", "bad.json: numbers: must be \"small\" or \"large\""},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "isInstantGameOver": "no"})",
         "bad.json: isInstantGameOver: must be true or false"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "isInstantGameover": false})", "bad.json: isInstantGameover: unknown field"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "models": {"one": "TweenBee"}})", "bad.json: models.one: key must be an id"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "models": {"1": 3}})", "bad.json: models.1: must be a model name"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "cellModels": [{"cell": [0, 5], "model": "TweenBee"}]})",
         "bad.json: cellModels[0].cell: [0, 5] is outside the board (1 rows, 2 columns)"},
        {R"({"board": ["1 . 1"], "colors": ["#fff000"], "first": [0, 1]})", "bad.json: first: [0, 1] is not a cell of the board"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "first": [0]})", "bad.json: first: must be [row, col]"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "merge": {"durationOfEachBallTween": -1}})",
         "bad.json: merge.durationOfEachBallTween: must lie between 0.01 and 10"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "merge": {"speed": 1}})", "bad.json: merge.speed: unknown field"},
        {R"({"board": ["1 1"], "colors": ["#fff000"], "camera": {"heightWidth": [0, 1080]}})",
         "bad.json: camera.heightWidth: must be [height, width] of the reference screen, each from 1 to 100000"},
    };
    for (const Case& c : cases) {
        // A fresh level and error for each case keep one refusal from leaking into the next.
        LevelData level;
        std::string error;
        EXPECT_FALSE(LevelFile::Parse(c.text, "bad.json", level, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
    // The spacing's limits, as the message names them, are taken.
    for (const char* spacing : {"1.25209", "2.50416"}) {
        LevelData level;
        std::string error;
        // The limits are pasted in as text, so the digits shown in the message are what gets
        // parsed. The file has no colours either: with one id the stock list of 12 is enough.
        EXPECT_TRUE(LevelFile::Parse(std::string(R"({"board": ["1 1"], "spacing": )") + spacing + "}", "ok.json", level, error))
            << error;
    }
}

TEST(LevelFile, MissingFileIsAnErrorNotACrash) {
    LevelData level;
    std::string error;
    EXPECT_FALSE(LevelFile::Load("/nonexistent/level.json", level, error));
    // The reason in brackets is the system's own text for the failed open, placed after the path
    // exactly as the caller gave it.
    EXPECT_EQ(error, "/nonexistent/level.json: cannot be read (No such file or directory)");
}

TEST(LevelFile, EveryShippedLevelReads) {
    const std::filesystem::path dir = std::filesystem::path(MT_SOURCE_DIR) / "assets" / "levels";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        LevelData level;
        std::string error;
        EXPECT_TRUE(LevelFile::Load(entry.path().string(), level, error)) << error;
        ++count;
    }
    // A lower bound only, so that an empty folder cannot pass; adding levels needs no change here.
    EXPECT_GE(count, 8);
}

// Files made to break the reader: each is refused with its message, quickly and without
// building anything large.
TEST(LevelFile, HostileFilesAreRefusedWithTheirMessage) {
    // Two colours cover ids 1 and 2, the highest used in these boards, so the colour count is not
    // what gets a case refused.
    const std::string ok = R"("colors": ["#fff000", "#000000"])";
    // Gives n openers followed by n closers: "[", "]" and 2 make "[[]]". With the object form the
    // innermost object has no value, but the depth limit must stop the reader long before it gets
    // there.
    const auto deep = [](const char* open, const char* close, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += open;
        for (int i = 0; i < n; ++i) s += close;
        return s;
    };
    std::string wideRow = "\"";
    for (int i = 0; i < 100000; ++i) wideRow += "1 ";
    wideRow += "\"";
    // 31 cells stay under the 40 a row may hold, so the row is accepted and the camera check is
    // the one that refuses the board.
    std::string wide31 = "\"1 1 2";
    for (int i = 3; i < 31; ++i) wide31 += " 2";
    wide31 += "\"";
    // One row more than the 40 allowed, to test the limit at its edge.
    std::string tallBoard;
    for (int i = 0; i < 41; ++i) tallBoard += std::string(i ? "," : "") + "\"1 1\"";
    struct Case {
        std::string text;
        // Text from the file is echoed with control characters escaped, so a message cannot send
        // commands to a terminal. A long key is cut: of 300 letters, 40 are shown, followed by
        // "...".
        std::string message;
    };
    // The large integers would look harmless if cut to 32 bits: 4294967296 becomes 0, 4294967297
    // becomes 1 and 4294967306 becomes 10, all acceptable values. They must be range-checked
    // before narrowing. 1e39 fits a double but not a float, and 1e400 fits neither. In the first
    // case the array inside "hands" starts at column 79 as level 4, so level 17 opens at column
    // 92. The last case shows that the camera check measures to the far corner: a distance of
    // 96.9948 is below 100, but the corner is 102.158 away.
    const Case cases[] = {
        {R"({"board": ["1 1 2"], )" + ok + R"(, "tutorial": {"hands": [)" + deep("[", "]", 200000) + "]}}",
         "bad.json: nested deeper than 16 levels (line 1, column 92)"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, "tutorial": {"wrongHand": )" + deep("{\"a\":", "}", 100000) + "}}",
         "bad.json: nested deeper than 16 levels (line 1, column 152)"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, "first": [4294967296, 0]})",
         "bad.json: first: [4294967296, 0] is outside the board (1 rows, 3 columns)"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, "second": [-1, 18446744073709551615]})",
         "bad.json: second: [-1, 18446744073709551615] is outside the board (1 rows, 3 columns)"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, "cellModels": [{"cell": [0, 4294967297], "model": "TweenBee"}]})",
         "bad.json: cellModels[0].cell: [0, 4294967297] is outside the board (1 rows, 3 columns)"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, "tutorial": {"hands": [[[0, 0], [4294967296, 1]]]}})",
         "bad.json: tutorial.hands[0][1]: [4294967296, 1] is outside the board (1 rows, 3 columns)"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, "camera": {"heightWidth": [1e39, 1080]}})",
         "bad.json: camera.heightWidth: must be [height, width] of the reference screen, each from 1 to 100000"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, "merge": {"shakeVibtro": 4294967306}})",
         "bad.json: merge.shakeVibtro: must lie between 0 and 100"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, "camera": {"tilt": 1e400}})",
         "bad.json: holds a number too large to read (line 1, column 79)"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, "camera": {"tilt": 1e30}})",
         "bad.json: camera.tilt: must lie between 30 and 90"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, "bad\nkey\u001b[31m": 1})",
         R"(bad.json: "bad\nkey\u001b[31m": unknown field)"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, "": 1})", R"(bad.json: "": unknown field)"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, "camera": {"\u009b2J": 1}})", R"(bad.json: camera."\u009b2J": unknown field)"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, ")" + std::string(300, 'k') + R"(": 1})",
         "bad.json: \"" + std::string(40, 'k') + "\"...: unknown field"},
        {R"({"board": ["1 1 2 \u001b]0;owned\u0007"], )" + ok + "}",
         R"(bad.json: board[0]: "\u001b]0;owned\u0007" is not a cell: use an id from 1 to 999, "." or "x")"},
        {R"({"board": [)" + wideRow + "], " + ok + "}",
         "bad.json: board[0]: has more than 40 cells, the most a row may hold"},
        {R"({"board": [)" + tallBoard + "], " + ok + "}", "bad.json: board: has 41 rows, at most 40 are allowed"},
        {std::string(LevelFile::kMaxBytes + 1, ' '), "bad.json: is larger than the 1048576-byte limit"},
        // A model name names a prefab file and is echoed in messages: plain names only.
        {R"({"board": ["1 1 2"], )" + ok + R"(, "models": {"1": "../../etc/passwd"}})",
         R"(bad.json: models.1: "../../etc/passwd" is not a model name (1 to 64 letters, digits, '_' or '-'))"},
        {R"({"board": ["1 1 2"], )" + ok + R"(, "cellModels": [{"cell": [0, 0], "model": "Bee\u001b[2J"}]})",
         R"(bad.json: cellModels[0].model: "Bee\u001b[2J" is not a model name (1 to 64 letters, digits, '_' or '-'))"},
        // The pointer's ray reaches 100 units: a camera farther than that loses the finger.
        {R"({"board": ["1 1 2"], )" + ok + R"(, "camera": {"distance": 150}})",
         "bad.json: camera.distance: 150 puts the board's far corner 150.375 units from the camera, past the 100 the "
         "pointer reaches"},
        {R"({"board": [)" + wide31 + "], " + ok + "}",
         "bad.json: camera: the distance that fits this board (96.9948) puts the board's far corner 102.158 units from "
         "the camera, past the 100 the pointer reaches: use fewer columns, a smaller spacing or a wider fieldOfView"},
    };
    for (const Case& c : cases) {
        LevelData level;
        std::string error;
        EXPECT_FALSE(LevelFile::Parse(c.text, "bad.json", level, error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

// Things that are not level files at all, given where a level file belongs.
TEST(LevelFile, NonFilesAreNamedAsSuch) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const std::string dir = testing::TempDir() + "level-nonfiles-" + std::to_string(::getpid());
    // Leftovers have to go first, since mkfifo and create_symlink fail when the name already
    // exists.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/folder.json");
    // Opening a pipe for reading normally waits for a writer, and there is none here. A reader
    // that opened it before looking at its type could hang the test.
    ASSERT_EQ(::mkfifo((dir + "/fifo.json").c_str(), 0600), 0);
    // The link leads to an endless device, so reading to the end would never finish. The expected
    // message names the device, which means the link is followed before the type is judged.
    std::filesystem::create_symlink("/dev/zero", dir + "/zero.json");
    {
        std::ofstream big(dir + "/big.json");
        // Blanks alone are not valid JSON either, so the expected message also shows that the size
        // is judged before the content.
        big << std::string(LevelFile::kMaxBytes + 10, ' ');
    }
    struct Case {
        std::string name;
        std::string problem;
    };
    const Case cases[] = {
        {"folder.json", "is a directory, not a file"},
        {"fifo.json", "is a FIFO (named pipe), not a regular file"},
        {"zero.json", "is a character device, not a regular file"},
        {"big.json", "is larger than the 1048576-byte limit"},
    };
    for (const Case& c : cases) {
        LevelData level;
        std::string error;
        EXPECT_FALSE(LevelFile::Load(dir + "/" + c.name, level, error));
        // Load puts the full path in front of the problem, where Parse uses the name it was
        // handed.
        EXPECT_EQ(error, dir + "/" + c.name + ": " + c.problem);
    }
    // Removes the link itself and leaves the device it points to alone.
    std::filesystem::remove_all(dir);
}

}  // namespace
