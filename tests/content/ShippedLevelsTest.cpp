// Proof for every shipped level: the game's loader takes it, an independent solver wins it and
// its line wins in the sim, the tutorial hands are moves of a winning line, every model is a
// class of the catalogue (a missing prefab is a warning until the catalogue is complete), ids
// that touch keep colours apart whatever rotation the game applies, and large numbers stay in
// range. The scene list wraps back to the first level after the teaching ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ColourDistance.h"
#include "puzzle/LevelBoard.h"
#include "puzzle/LevelSolver.h"
#include "puzzle/LevelWriter.h"
#include "../sim/SimRun.h"
#include "content/LevelFile.h"
#include "content/ModelPrefabs.h"

namespace {

const std::filesystem::path kSource = MT_SOURCE_DIR;
constexpr double kMinColourDistance = 20;

// The model classes of the catalogue, letter for letter.
const std::set<std::string>& Catalogue() {
    static const std::set<std::string> names = {
        // Honey and garden
        "TweenBee", "TweenFlowerBee", "TweenHoney", "TweenTree", "TweenPotPlant", "TweenBall", "TweenBucket",
        "TweenWateringPot",
        // Painting and woodwork
        "TweenBrush", "TweenSaw", "TweenPainting", "TweenPallete", "TweenHammer", "TweenSawMill", "TweenWood",
        // Kitchen
        "TweenBlender", "TweenGlassJuice", "TweenKnife", "TweenEgg", "TweenWatermelon", "TweenOven", "TweenPlate",
        "TweenSpoon", "TweenWoodenBoard",
        // Vehicles
        "TweenCar", "TweenPumper", "TweenRim", "TweenTier", "TweenTier2",
        // Flowers and fire
        "TweenFlower", "TweenKnifeFlower", "TweenTable", "TweenVase", "TweenChickenWood", "TweenMatchBox",
        "TweenStick",
        // Stationery and dairy
        "TweenBook", "TweenPaper", "TweenPen", "TweenCow", "TweenMilkExtractProcess", "TweenMilkBottlePacking",
        "TweenMilkShop"};
    return names;
}

nlohmann::json BuildFile() {
    std::ifstream in(kSource / "assets" / "build.json");
    return nlohmann::json::parse(in, nullptr, false);
}

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> out;
    const nlohmann::json build = BuildFile();
    if (build.is_object() && build.contains("scenes"))
        for (const auto& s : build["scenes"])
            if (s.is_string() && s.get<std::string>() != "boot") out.push_back(s.get<std::string>());
    return out;
}

std::string LevelPath(const std::string& name) { return (kSource / "assets" / "levels" / (name + ".json")).string(); }

class ShippedLevel : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        path = LevelPath(GetParam());
        ASSERT_TRUE(LevelFile::Load(path, level, error)) << error;
        ASSERT_TRUE(LevelFile::LoadBoard(path, board, error)) << error;
    }
    int Cell(const LevelPlace& p) const { return p.row * board.cols + p.col; }

    std::string path, error;
    LevelData level;
    LevelBoard board;
};

TEST_P(ShippedLevel, IsWonBySolverAndSimAlongItsTutorialHands) {
    LevelSolver solver(board);
    ASSERT_TRUE(solver.Analyse(error)) << path << ": " << error;
    ASSERT_TRUE(solver.Rating().winnable) << path << ": no line of merges wins it";
    // The hands, drawn as a finger would, each a complete path whose merge keeps the win in reach.
    std::vector<std::vector<int>> hands;
    for (const LevelHandPath& hand : level.hands) {
        hands.emplace_back();
        for (const LevelPlace& p : hand) hands.back().push_back(Cell(p));
    }
    int id = 1, merged = -1;
    ASSERT_TRUE(solver.Replay(hands, id, merged, error)) << path << ": tutorial.hands: " << error;
    ASSERT_TRUE(solver.CanWinFrom(id, merged)) << path << ": tutorial.hands lead where the level cannot be won";
    for (const LevelHandPath& wrong : {level.wrongHand, level.wrongHand1})
        for (const LevelPlace& p : wrong) EXPECT_GT(board.At(p.row, p.col), 0) << path << ": a wrong hand on an off cell";
    // In the game: the hands' drawings, then the solver's line from where they leave the board.
    std::vector<std::vector<int>> drawings;
    for (const auto& h : hands)
        if (h.size() > 1) drawings.push_back(h);
    for (const auto& p : solver.WinningLine(id, merged)) drawings.push_back(p);
    // Drawn with straight strokes through the cells' centres, in portrait and a wide landscape.
    const std::string script = LevelWriter::SimScript(board, drawings, level.durationOfEachBallTween);
    for (const char* size : {"1080x1920", "2532x1170"}) {
        const levels::SimResult r = levels::PlayInSim(path, script, GetParam(), size);
        EXPECT_TRUE(r.Won()) << path << " at " << size << ": the winning line does not win in the sim\n" << r.log;
    }
}

// A second solver, written apart in Python with a plain search over paths, agrees that the
// level can be won.
TEST_P(ShippedLevel, SecondSolverAgrees) {
    const std::string command = "python3 '" + (kSource / "tools" / "solve_level.py").string() + "' '" + path + "' --check 2>&1";
    std::string out;
    int status = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        status = pclose(pipe);
    }
    EXPECT_EQ(status, 0) << out;
}

TEST_P(ShippedLevel, ModelsAreCatalogueClasses) {
    std::set<std::string> named, missing;
    for (const LevelCell& c : level.cells) {
        if (c.off || c.model.empty() || !named.insert(c.model).second) continue;
        EXPECT_TRUE(Catalogue().count(c.model))
            << path << ": cell [" << c.row << ", " << c.col << "]: \"" << c.model << "\" is not a model class";
        const auto prefabs = ModelPrefabs::Names();
        if (std::find(prefabs.begin(), prefabs.end(), c.model) == prefabs.end()) {
            missing.insert(c.model);
            continue;
        }
        std::string error;
        EXPECT_TRUE(ModelPrefabs::Get(c.model, error)) << path << ": " << error;
    }
    // Until every class has its prefab, a class without one is one warning line; from then on it
    // is a fault.
    const auto prefabs = ModelPrefabs::Names();
    const bool complete = std::all_of(Catalogue().begin(), Catalogue().end(), [&](const std::string& name) {
        return std::find(prefabs.begin(), prefabs.end(), name) != prefabs.end();
    });
    for (const std::string& m : missing) {
        if (complete)
            ADD_FAILURE() << path << ": " << m << " has no prefab";
        else
            std::cerr << "warning: " << path << ": " << m << " has no prefab yet\n";
    }
}

TEST_P(ShippedLevel, TouchingIdsKeepTheirColoursApart) {
    // Which ids can stand side by side: two neighbouring cells x, y with id(x) <= id(y); the
    // merged cell climbs from id(x) towards id(y) while y waits, so every id from id(x) to
    // id(y) - 1 can stand next to id(y).
    std::set<std::pair<int, int>> touching;
    const auto near = board.Neighbours();
    for (size_t x = 0; x < board.cells.size(); ++x)
        for (int y : near[x]) {
            const int a = board.cells[x], b = board.cells[static_cast<size_t>(y)];
            for (int c = a; c < b; ++c) touching.insert({c, b});
        }
    const bool custom = !level.customColors.empty();
    const std::vector<mt::Color>& list = custom ? level.customColors : level.colors;
    const int n = static_cast<int>(list.size());
    auto check = [&](int p, int q, int a, int b) {
        const double d = levels::DeltaE2000(levels::ToLab(list[static_cast<size_t>(p)]), levels::ToLab(list[static_cast<size_t>(q)]));
        EXPECT_GE(d, kMinColourDistance) << path << ": ids " << a << " and " << b << " touch, but colours " << p
                                         << " and " << q << " are only " << d << " apart";
    };
    std::set<int> offsets;
    for (const auto& [a, b] : touching) {
        if (custom) {
            check(a - 1, b - 1, a, b);
        } else if (offsets.insert((b - a) % n).second) {
            // The game rotates the list from level to level and reverses it on every third, so
            // ids b - a apart take any two entries that far apart around the list.
            for (int p = 0; p < n; ++p) check(p, (p + b - a) % n, a, b);
        }
    }
}

TEST_P(ShippedLevel, LargeNumbersStayInRange) {
    if (!level.largeNumbers) return;
    // The value each id shows: the product of the group counts (+1 for the merged cell),
    // rounded from 1000 on; it must fit the board's 32-bit numbers.
    const int highest = board.HighestId();
    int64_t product = 1;
    for (int id = 1; id <= highest; ++id) {
        const int64_t count = std::count(board.cells.begin(), board.cells.end(), id);
        product = id == 1 ? count : product * (count + 1);
        ASSERT_LE(product, std::numeric_limits<int32_t>::max()) << path << ": id " << id << " shows more than 2^31";
        if (product >= 10000) product = product / 1000 * 1000;
        else if (product >= 1000) product = product / 100 * 100;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(ShippedLevels, SceneListNamesEveryLevelAndWrapsAfterTheTeachingOnes) {
    const nlohmann::json build = BuildFile();
    ASSERT_TRUE(build.is_object());
    const std::vector<std::string> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 60u);
    // Every level file is in the list, and every listed level has its file.
    std::set<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(kSource / "assets" / "levels"))
        if (e.path().extension() == ".json") files.insert(e.path().stem().string());
    EXPECT_EQ(files, std::set<std::string>(levels.begin(), levels.end()));
    // The teaching levels open the list with their hands; play wraps to the first after them.
    ASSERT_TRUE(build.contains("LevelToRepeatFrom"));
    const int repeat = build["LevelToRepeatFrom"].get<int>();
    ASSERT_GE(repeat, 2);
    ASSERT_LE(repeat, static_cast<int>(levels.size()));
    for (int i = 1; i <= repeat; ++i) {
        LevelData level;
        std::string error;
        ASSERT_TRUE(LevelFile::Load(LevelPath(levels[static_cast<size_t>(i - 1)]), level, error)) << error;
        EXPECT_EQ(!level.hands.empty(), i < repeat) << levels[static_cast<size_t>(i - 1)];
    }
}

// Chapters of ten levels, one model theme each: the rating never falls inside a chapter, and
// each chapter is harder on average than the one before.
TEST(ShippedLevels, DifficultyRisesInsideAndAcrossChapters) {
    const std::vector<std::string> levels = ShippedLevels();
    double previousMean = -1;
    for (size_t first = 0; first < levels.size(); first += 10) {
        double previous = 0, sum = 0;
        size_t count = 0;
        for (size_t i = first; i < std::min(levels.size(), first + 10); ++i, ++count) {
            LevelBoard board;
            std::string error;
            ASSERT_TRUE(LevelFile::LoadBoard(LevelPath(levels[i]), board, error)) << error;
            LevelSolver solver(board);
            ASSERT_TRUE(solver.Analyse(error)) << error;
            const double rating = solver.Rating().rating;
            EXPECT_GE(rating + 1e-9, previous) << levels[i] << " is easier than the level before it";
            previous = rating;
            sum += rating;
        }
        const double mean = sum / static_cast<double>(count);
        EXPECT_GT(mean, previousMean) << "chapter from " << levels[first] << " is not harder than the one before";
        previousMean = mean;
    }
}

TEST(ShippedLevels, ColourDistanceMatchesPublishedPairs) {
    // Pairs from Sharma, Wu and Dalal's CIEDE2000 test data.
    struct Case {
        levels::Lab p, q;
        double expected;
    };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, -0.001, 2.49}, {50, 0.0009, -2.49}, 4.8045},
        {{50, -0.001, 2.49}, {50, 0.0011, -2.49}, 4.7461},
        {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    };
    for (const Case& c : cases) EXPECT_NEAR(levels::DeltaE2000(c.p, c.q), c.expected, 1e-4);
    // The stock colours are far enough apart pairwise for any rotation.
    const auto& stock = LevelWriter::StockColors();
    for (size_t i = 0; i < stock.size(); ++i)
        for (size_t j = i + 1; j < stock.size(); ++j) {
            LevelData d;
            std::string error;
            ASSERT_TRUE(LevelFile::Parse("{\"board\": [\"1 1 2\"], \"colors\": [\"" + stock[i] + "\", \"" + stock[j] + "\"]}",
                                         "c.json", d, error))
                << error;
            EXPECT_GE(levels::DeltaE2000(levels::ToLab(d.colors[0]), levels::ToLab(d.colors[1])), kMinColourDistance)
                << stock[i] << " " << stock[j];
        }
}

}  // namespace
