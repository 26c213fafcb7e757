// The level generator: every board it makes meets its target, is read by the game's loader, and
// is won by the line it was built from, under the rules and in the sim.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "LevelBatch.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelSolver.h"
#include "puzzle/LevelWriter.h"
#include "../sim/SimRun.h"
#include "content/LevelFile.h"

namespace {

// The benchmark's run over seeds 1 to 1000, checked level by level.
TEST(LevelGenerator, EveryLevelItMakesCanBeWon) {
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const LevelTarget& t = LevelBatch::TargetFor(seed);
        GeneratedLevel level;
        std::string error;
        ASSERT_TRUE(LevelGenerator::Generate(seed, t, level, error)) << error;
        const LevelBoard& b = level.board;
        // The target: size, ids, off cells and holes, group sizes.
        EXPECT_EQ(b.rows, t.rows);
        EXPECT_EQ(b.cols, t.cols);
        EXPECT_EQ(b.HighestId(), t.ids);
        EXPECT_EQ(std::count(b.cells.begin(), b.cells.end(), LevelBoard::kOff), t.offCells);
        EXPECT_EQ(std::count(b.cells.begin(), b.cells.end(), LevelBoard::kHole), t.holes);
        EXPECT_EQ(b.Diagonal(), t.diagonal);
        for (int id = 1; id <= t.ids; ++id) {
            const auto n = std::count(b.cells.begin(), b.cells.end(), id);
            EXPECT_GE(n, id == 1 ? std::max(2, t.minGroup) : t.minGroup);
            EXPECT_LE(n, t.maxGroup);
        }
        // Written out, the game's loader takes it and the tools read the same board back.
        LevelFileOptions options;
        options.dice = t.dice;
        options.largeNumbers = t.largeNumbers;
        const std::string text = LevelWriter::LevelJson(b, options);
        LevelData data;
        ASSERT_TRUE(LevelFile::Parse(text, "generated.json", data, error)) << error << "\n" << text;
        EXPECT_EQ(data.isInstantGameOver, t.instant);
        LevelBoard back;
        ASSERT_TRUE(LevelFile::ParseBoard(text, "generated.json", back, error)) << error;
        EXPECT_EQ(back.cells, b.cells);
        // Its own line wins under the rules, and the solver agrees.
        LevelSolver solver(back);
        ASSERT_TRUE(solver.Analyse(error)) << error;
        int id = 0, merged = 0;
        EXPECT_TRUE(solver.Replay(level.line, id, merged, error)) << error << "\n" << text;
        EXPECT_EQ(id, t.ids + 1);
        EXPECT_TRUE(solver.Rating().winnable);
    }
}

TEST(LevelGenerator, LevelsOfEveryShapeAreWonInTheSim) {
    for (uint64_t seed = 1; seed <= 4 * LevelBatch::Targets().size(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GeneratedLevel level;
        std::string error;
        const LevelTarget& t = LevelBatch::TargetFor(seed);
        ASSERT_TRUE(LevelGenerator::Generate(seed, t, level, error)) << error;
        LevelFileOptions options;
        options.dice = t.dice;
        options.largeNumbers = t.largeNumbers;
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("mt_generated_" + std::to_string(getpid()) + ".json");
        std::ofstream(file) << LevelWriter::LevelJson(level.board, options);
        const levels::SimResult r =
            levels::PlayInSim(file.string(), LevelWriter::SimScript(level.board, level.line), "gen");
        EXPECT_TRUE(r.Won()) << LevelWriter::LevelJson(level.board, options) << r.log;
        std::filesystem::remove(file);
    }
}

TEST(LevelGenerator, SameSeedSameBoardAndTheNearestRatingIsKept) {
    const LevelTarget& t = LevelBatch::Targets()[7];
    GeneratedLevel a, b, best;
    std::string error;
    ASSERT_TRUE(LevelGenerator::Generate(42, t, a, error));
    ASSERT_TRUE(LevelGenerator::Generate(42, t, b, error));
    EXPECT_EQ(a.board.cells, b.board.cells);
    ASSERT_TRUE(LevelGenerator::GenerateNear(42, t, 8, -1, best, error));
    for (uint64_t s = 42; s < 50; ++s) {
        GeneratedLevel other;
        ASSERT_TRUE(LevelGenerator::Generate(s, t, other, error));
        EXPECT_LE(other.rating.rating, best.rating.rating);
    }
}

TEST(LevelGenerator, TargetsNoBoardCanMeetAreRefused) {
    struct Case {
        LevelTarget target;
        std::string message;
    };
    LevelTarget tooBig;
    tooBig.rows = 8;
    LevelTarget tooFew;
    tooFew.rows = tooFew.cols = 3;
    tooFew.ids = 2;
    tooFew.maxGroup = 3;  // 9 cells, at most 6 in two groups of three
    LevelTarget tooMany;
    tooMany.rows = tooMany.cols = 2;
    tooMany.ids = 4;  // 4 cells, id 1 alone needs two
    LevelTarget cut;
    cut.rows = 1;
    cut.cols = 5;
    cut.ids = 2;
    cut.holes = 1;  // a hole in a single row cuts it, except at an end
    cut.minGroup = 2;
    const Case cases[] = {
        {tooBig, "the board must be between 1 × 2 and 7 × 7"},
        {tooFew, "9 cells cannot make 2 ids of 1 to 3 cells"},
        {tooMany, "4 cells cannot make 4 ids of 1 to 6 cells"},
    };
    for (const Case& c : cases) {
        GeneratedLevel level;
        std::string error;
        EXPECT_FALSE(LevelGenerator::Generate(1, c.target, level, error));
        EXPECT_EQ(error, c.message);
    }
    // A hole is only ever placed where the rest still makes one path.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        GeneratedLevel level;
        std::string error;
        ASSERT_TRUE(LevelGenerator::Generate(seed, cut, level, error)) << error;
        EXPECT_TRUE(level.board.cells.front() == LevelBoard::kHole || level.board.cells.back() == LevelBoard::kHole);
    }
}

}  // namespace
