// The level solver: which boards can be won, how many ways, how a careless or careful player
// fares, and the replay of drawn paths under the rules.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "puzzle/HintWalk.h"
#include "puzzle/LevelBoard.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelSolver.h"

namespace {

// A row of n cells of id 1.
std::string Row(int n) {
    std::string row = "1";
    for (int i = 1; i < n; ++i) row += " 1";
    return row;
}

LevelBoard Board(const std::vector<std::string>& rows, float spacing = 2.0f) {
    std::string text = "{\"board\": [";
    for (size_t i = 0; i < rows.size(); ++i) text += (i ? ", \"" : "\"") + rows[i] + "\"";
    text += "], \"spacing\": " + std::to_string(spacing) + "}";
    LevelBoard board;
    std::string error;
    EXPECT_TRUE(LevelFile::ParseBoard(text, "t.json", board, error)) << error;
    return board;
}

TEST(LevelSolver, WinsLosesAndCountsTheWays) {
    struct Case {
        std::vector<std::string> rows;
        float spacing;
        bool winnable;
        double firstWinning, firstLosing, orders, rating;
        int trap;
    };
    const Case cases[] = {
        // Either end of a lone pair wins.
        {{"1 1"}, 2.0f, true, 2, 0, 2, 0, -1},
        // The two cells of id 1 never touch.
        {{"1 2 1"}, 2.0f, false, 0, 0, 0, INFINITY, -1},
        // Only the path ending beside the 2 goes on; the other is a dead end in plain sight.
        {{"1 1 2"}, 2.0f, true, 1, 1, 2, 0, -1},
        // Diagonal pairs touch on a tight board only.
        {{"1 2", "2 1"}, 2.0f, false, 0, 0, 0, INFINITY, -1},
        {{"1 2", "2 1"}, 1.7f, true, 2, 0, 2 * 6, 0, -1},
        // An off cell or a hole cuts the board.
        {{"1 x 1"}, 2.0f, false, 0, 0, 0, INFINITY, -1},
        {{"1 1 . 2"}, 2.0f, false, 0, 0, 0, INFINITY, -1},
        // Both first paths end beside a 2, but ending on the left strands the top-right 2: a
        // hidden trap that shows at once, one careful guess in two.
        {{"1 1 2", "2 2 3", "4 3 3"}, 2.0f, true, 1, 1, 2, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows[0] + (c.rows.size() > 1 ? " / " + c.rows[1] : ""));
        const LevelBoard board = Board(c.rows, c.spacing);
        LevelSolver solver(board);
        std::string error;
        ASSERT_TRUE(solver.Analyse(error)) << error;
        const LevelRating& r = solver.Rating();
        EXPECT_EQ(r.winnable, c.winnable);
        if (!c.winnable) {
            EXPECT_TRUE(solver.WinningLine().empty());
            continue;
        }
        EXPECT_EQ(r.firstWinning, c.firstWinning);
        EXPECT_EQ(r.firstLosing, c.firstLosing);
        EXPECT_EQ(r.winningOrders, c.orders);
        EXPECT_NEAR(r.rating, c.rating, 1e-9);
        EXPECT_EQ(r.trapDepth, c.trap);
        // The line it offers wins under the rules.
        int id = 0, merged = 0;
        EXPECT_TRUE(solver.Replay(solver.WinningLine(), id, merged, error)) << error;
        EXPECT_EQ(id, board.HighestId() + 1);
    }
}

// The load-time check's cap: past its deadline the search gives up (the board is not judged)
// rather than calling a board lost it has not finished with.
TEST(LevelSolver, ASearchPastItsDeadlineJudgesNothing) {
    const LevelBoard lost = Board({"1 1 2", "3 . 3"});
    std::vector<int> path;
    EXPECT_EQ(LevelSolver(lost).NextWinningPath(1, path), LevelSolver::Hint::Lost);
    LevelSolver late(lost);
    late.SetDeadline(std::chrono::steady_clock::now() - std::chrono::seconds(1));
    EXPECT_EQ(late.NextWinningPath(1, path), LevelSolver::Hint::TooLarge);
}

TEST(LevelSolver, SaysWhereALostBoardGetsStuck) {
    const struct {
        std::vector<std::string> rows;
        int stuckId;
        bool deadEnd;
    } cases[] = {
        {{"1 2 1"}, 1, false},         // id 1 cannot be joined
        {{"1 1 . 2"}, 1, true},        // every path of 1 ends away from the 2
        {{"1 1 2", "3 . 2"}, 2, true},  // 1 joins beside a 2; the 2s join, but never beside the 3
        {{"1 1 2 x 3", "x x x x 3"}, 2, true},
        {{"1 1 2", "2 . 3", "3 . 3"}, 2, false},  // wherever 1 ends, the two 2s and it make no path
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows[0]);
        const LevelBoard board = Board(c.rows);
        LevelSolver solver(board);
        std::string error;
        ASSERT_TRUE(solver.Analyse(error)) << error;
        EXPECT_FALSE(solver.Rating().winnable);
        EXPECT_EQ(solver.Rating().stuckId, c.stuckId);
        EXPECT_EQ(solver.Rating().stuckAtDeadEnd, c.deadEnd);
    }
    EXPECT_STREQ(LevelRating::Words(0), "easy");
    EXPECT_STREQ(LevelRating::Words(2.26), "hard");
    EXPECT_STREQ(LevelRating::Words(4.32), "fiendish");
}

TEST(LevelSolver, ChancesOfACarelessAndACarefulPlayer) {
    // Id 1 is a row of three: two complete paths, one ending next to the 2s, one in a dead end.
    // The 2s then always win, so the careful player always wins and the careless one half the
    // time.
    const LevelBoard board = Board({"1 1 1", "3 2 2"});
    LevelSolver solver(board);
    std::string error;
    ASSERT_TRUE(solver.Analyse(error)) << error;
    EXPECT_TRUE(solver.Rating().winnable);
    EXPECT_DOUBLE_EQ(solver.Rating().carefulChance, 1.0);
    EXPECT_LT(solver.Rating().blindChance, 1.0);
    EXPECT_EQ(solver.Rating().largestGroup, 3);
}

TEST(LevelSolver, ReplayFollowsTheFingerAndNamesTheFault) {
    // 1 1 2
    // 2 2 3
    const LevelBoard board = Board({"1 1 2", "2 2 3"});
    LevelSolver solver(board);
    std::string error;
    ASSERT_TRUE(solver.Analyse(error)) << error;
    auto cell = [&](int r, int c) { return r * board.cols + c; };
    struct Case {
        std::vector<std::vector<int>> drawings;
        bool ok;
        int id;  // the current id afterwards
        std::string message;
    };
    const Case cases[] = {
        // Straight through, with a cut back on the way: onto the cell before the last.
        {{{cell(0, 0), cell(0, 1)}, {cell(1, 0), cell(1, 1), cell(0, 1), cell(1, 1), cell(0, 1), cell(0, 2)},
          {cell(0, 2), cell(1, 2)}},
         true, 4, ""},
        // Back to the first cell empties the path, and drawing goes on from there.
        {{{cell(0, 0), cell(0, 1), cell(0, 0), cell(0, 1)}}, true, 2, ""},
        // A tap on a right cell is a legal hand, and the last one.
        {{{cell(0, 1)}}, true, 1, ""},
        {{{cell(0, 1)}, {cell(0, 0), cell(0, 1)}}, false, 0, "drawing 0: a tap merges nothing"},
        {{{cell(0, 2), cell(1, 2)}}, false, 0, "drawing 0: starts on [0, 2], not a cell of id 1"},
        {{{cell(0, 0), cell(0, 1)}, {cell(1, 0), cell(0, 1)}}, false, 0, "drawing 1 step 1 [0, 1]: not next to [1, 0]"},
        {{{cell(0, 0), cell(0, 1)}, {cell(1, 0), cell(1, 1), cell(1, 2)}}, false, 0,
         "drawing 1 step 2 [1, 2]: not a cell of id 2"},
        {{{cell(0, 0), cell(0, 1)}, {cell(0, 1), cell(1, 1), cell(1, 0)}}, false, 0,
         "drawing 1: joins 3 of the 4 cells of id 2"},
        {{{cell(0, 0), cell(0, 1)}, {cell(0, 2), cell(0, 1), cell(1, 1), cell(1, 0)}}, false, 0,
         "drawing 1: merges into a dead end at [1, 0]"},
    };
    for (const Case& c : cases) {
        int id = 0, merged = 0;
        error.clear();
        EXPECT_EQ(solver.Replay(c.drawings, id, merged, error), c.ok) << c.message << " / " << error;
        if (c.ok) {
            EXPECT_EQ(id, c.id);
            EXPECT_TRUE(solver.CanWinFrom(id, merged));
        } else {
            EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        }
    }
}

// The tools read boards with the game's level reader: what it refuses, they refuse, with its
// messages.
TEST(LevelSolver, RefusesWhatItCannotTake) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"[1]", "t.json: the file must hold one JSON object"},
        {R"({"board": []})", "t.json: board: must be a non-empty array of rows"},
        {R"({"board": ["1 1", "1"]})", "t.json: board[1]: has 1 cells, board[0] has 2"},
        {R"({"board": ["1 q"]})", "t.json: board[0]: \"q\" is not a cell: use an id from 1 to 999, \".\" or \"x\""},
        {R"({"board": ["1 1"], "spacing": 3})",
         "t.json: spacing: must be from 1.25209 to 2.50416 so that side neighbours, and only they, are within reach"},
        {R"({"board": ["1 1"], "isInstantGameOver": 1})", "t.json: isInstantGameOver: must be true or false"},
        {R"({"board": [")" + Row(41) + R"("]})", "t.json: board[0]: has more than 40 cells, the most a row may hold"},
    };
    for (const Case& c : cases) {
        LevelBoard board;
        std::string error;
        EXPECT_FALSE(LevelFile::ParseBoard(c.text, "t.json", board, error));
        EXPECT_EQ(error, c.message);
    }
    // Seventeen cells of one id are more than the path count takes.
    LevelBoard big = Board({"1 1 1 1 1 1 1 1 1", "1 1 1 1 1 1 1 1 2"});
    LevelSolver solver(big);
    std::string error;
    EXPECT_FALSE(solver.Analyse(error));
    EXPECT_EQ(error, "a group has more than 16 cells to join");
}

// The Python solver (tools/solve_level.py) keeps its own copy of the neighbour threshold; it
// must be the game's, or it would find wins on boards the game plays differently.
TEST(LevelSolver, ThePythonSolverUsesTheGamesNeighbourThreshold) {
    std::ifstream in(std::string(MT_SOURCE_DIR) + "/tools/solve_level.py");
    ASSERT_TRUE(in) << "tools/solve_level.py is missing";
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(\nTHRESHOLD = ([0-9.]+)\n)"))) << "no THRESHOLD line";
    EXPECT_FLOAT_EQ(std::stof(m[1].str()), LevelBoard::kNeighbourThreshold);
}

}  // namespace

// The hint reads the board as it stands; its answer must be the full analysis's, position by
// position: along the hints' own line, and one other merge away from each of its boards. The
// hints' paths, drawn in turn, win.
TEST(LevelSolver, HintAgreesWithTheFullAnalysisAndItsPathsWin) {
    LevelTarget target;
    target.rows = target.cols = 5;
    target.ids = 6;
    target.maxGroup = 5;
    int lostAway = 0, wonAway = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        target.diagonal = seed % 3 == 0;
        GeneratedLevel level;
        std::string error;
        ASSERT_TRUE(LevelGenerator::Generate(seed, target, level, error)) << error;
        LevelSolver full(level.board);
        ASSERT_TRUE(full.Analyse(error)) << error;
        const int highest = level.board.HighestId();
        LevelBoard board = level.board;
        std::vector<std::vector<int>> drawn;
        int merged = -1;
        for (int id = 1; id <= highest; ++id) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " id " + std::to_string(id));
            std::vector<int> path;
            LevelSolver hint(board);
            ASSERT_EQ(hint.NextWinningPath(id, path), LevelSolver::Hint::Path);
            for (int end : full.CompleteEnds(id, merged)) {
                if (end == path.back() || id == highest) continue;
                const LevelBoard after = HintWalk::MergedInto({board, id}, end).board;  // the solver keeps a reference
                LevelSolver away(after);
                std::vector<int> next;
                const bool wins = away.NextWinningPath(id + 1, next) == LevelSolver::Hint::Path;
                EXPECT_EQ(wins, full.CanWinFrom(id + 1, end)) << "merged into " << end;
                (wins ? wonAway : lostAway) += 1;
            }
            drawn.push_back(path);
            board = HintWalk::MergedInto({board, id}, path.back()).board;
            merged = path.back();
        }
        int id = 0, end = 0;
        ASSERT_TRUE(full.Replay(drawn, id, end, error)) << "seed " << seed << ": " << error;
        EXPECT_EQ(id, highest + 1);
    }
    // The boards one merge away hold both kinds.
    EXPECT_GT(lostAway, 20);
    EXPECT_GT(wonAway, 20);
}

// A board as it stands in play, which no level file need be: ids as they are now, merged-away
// cells off ("x").
LevelBoard InPlay(const std::vector<std::string>& rows) {
    LevelBoard board;
    board.rows = static_cast<int>(rows.size());
    for (const std::string& row : rows) {
        std::istringstream cells(row);
        int cols = 0;
        for (std::string cell; cells >> cell; ++cols)
            board.cells.push_back(cell == "x" ? LevelBoard::kOff : cell == "." ? LevelBoard::kHole : std::stoi(cell));
        board.cols = cols;
    }
    return board;
}

TEST(LevelSolver, HintSaysLostOrTooLarge) {
    std::vector<int> path;
    // The two 1s never touch; a lone 1 merges nothing; a 2 merged into a corner with no 2 by it.
    for (const auto& rows : std::vector<std::vector<std::string>>{{"1 2 1"}, {"1 2 2"}, {"x 2 3", "x 3 3"}}) {
        LevelBoard board = InPlay(rows);
        LevelSolver solver(board);
        const int id = rows[0][0] == 'x' ? 2 : 1;
        EXPECT_EQ(solver.NextWinningPath(id, path), LevelSolver::Hint::Lost) << rows[0];
        EXPECT_TRUE(path.empty());
    }
    // Wider or taller than the cap: at once, whatever the board holds.
    for (const auto& rows : std::vector<std::vector<std::string>>{{"1 1 2 2 3 3 4 4"}, {"1", "1", "2", "2", "3", "3", "4", "4"}}) {
        LevelBoard board = InPlay(rows);
        LevelSolver solver(board);
        EXPECT_EQ(solver.NextWinningPath(1, path), LevelSolver::Hint::TooLarge);
    }
}
