// Random play over every shipped level through the real pointer: presses, drags, moves, lifts,
// taps, pauses and waits, with the rules' promises checked after every frame. 100,000 frames
// here (the sanitizer build runs it too); make soak sets MT_SOAK_FRAMES for a longer run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "BoardFixture.h"

namespace board_test {
namespace {

// A winning line for each level, from the sim's scripts: the drags in order.
std::vector<std::vector<std::pair<int, int>>> WinningDrags(const std::filesystem::path& level) {
    std::vector<std::vector<std::pair<int, int>>> drags;
    std::ifstream in(std::string(MT_SOURCE_DIR) + "/tests/sim/" + level.stem().string() + ".jsonl");
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json step = nlohmann::json::parse(line, nullptr, false);
        if (!step.is_object() || !step.contains("drag")) continue;
        std::vector<std::pair<int, int>> cells;
        for (const auto& c : step["drag"]) cells.emplace_back(c[0].get<int>(), c[1].get<int>());
        drags.push_back(cells);
    }
    return drags;
}

class Soak : public BoardFixture {
protected:
    // Everything a frame may not break; the first broken promise fails with its frame.
    void CheckInvariants(const std::string& where) {
        GameManager& g = game();
        const int id = g.CurrentId();
        ASSERT_GE(id, lastId) << where << ": the current id fell";
        lastId = id;
        if (id > 0) {
            const int group = grid().GetCountFromPlaceHoldersGroupInformations(id) + (id > 1 ? 1 : 0);
            ASSERT_GE(g.RemainingCount(), 0) << where;
            ASSERT_LE(g.RemainingCount(), group) << where;
        }
        std::set<const PlaceHolderProperties*> seen;
        for (const PlaceHolderProperties* p : line().Path()) {
            ASSERT_TRUE(seen.insert(p).second) << where << ": a cell is twice on the path";
            ASSERT_FALSE(p->IsOff() && !g.IsMergeRunning()) << where << ": an off cell on the path";
        }
        for (size_t i = checkedEvents; i < events.size(); ++i) {
            const std::string& e = events[i];
            ASSERT_FALSE(won) << where << ": " << e << " after the win";
            if (failed) {
                ASSERT_TRUE(e.rfind("SuccessfulMergeOccured", 0) != 0 && e.rfind("NextIdUpdated", 0) != 0 &&
                            e != "SuccessfullyLevelFinished")
                    << where << ": " << e << " after the failure";
            }
            if (e == "SuccessfullyLevelFinished") {
                won = true;
                ++wins;
                // A win leaves one cell on the board: every other one was merged.
                int live = 0;
                for (const LevelCell& c : level.cells)
                    if (!c.off && !Cell(c.row, c.col)->IsOff()) ++live;
                ASSERT_EQ(live, 1) << where << ": won with cells never merged";
            }
            if (e.rfind("LevelFailed", 0) == 0) {
                failed = true;
                ++failures;
            }
        }
        checkedEvents = events.size();
    }

    void Restart() {
        Reload();
        events.clear();
        checkedEvents = 0;
        lastId = 0;
        won = failed = false;
        ++restarts;
    }

    size_t checkedEvents = 0;
    int lastId = 0;
    bool won = false, failed = false;
    int wins = 0, failures = 0, restarts = 0;
};

TEST_F(Soak, RandomPlayOverEveryShippedLevelKeepsTheRules) {
    const char* setting = std::getenv("MT_SOAK_FRAMES");
    const long total = setting ? std::max(1L, std::atol(setting)) : 100000;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::string(MT_SOURCE_DIR) + "/assets/levels"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    recordEvents = true;
    std::mt19937 random(20261224);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    long frames = 0;
    for (size_t f = 0; f < files.size(); ++f) {
        std::ifstream in(files[f]);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        events.clear();
        Load(text);
        checkedEvents = 0;
        lastId = 0;
        won = failed = false;
        const long end = total * static_cast<long>(f + 1) / static_cast<long>(files.size());
        const auto drags = WinningDrags(files[f]);
        bool down = false;
        int overFor = 0;
        while (frames < end) {
            // Every other attempt follows the winning line, with random input between its
            // drags (and during its merges), so the wins and the late groups get played too.
            if (restarts % 2 == 1 && !drags.empty() && !game().IsGameOver()) {
                for (const auto& drag : drags) {
                    if (game().IsGameOver() || frames >= end) break;
                    Slide(drag, 1 + pick(6));
                    frames += static_cast<long>(drag.size()) * 6;
                    CheckInvariants(files[f].filename().string() + " winning line");
                    Lift();
                    ++frames;
                    for (int n = pick(3); n > 0; --n) {  // a stray tap or a press on the merge
                        const LevelCell& c = level.cells[static_cast<size_t>(pick(static_cast<int>(level.cells.size())))];
                        PointerTo(c.row, c.col, true);
                        PointerTo(c.row, c.col, false);
                        frames += 2;
                        CheckInvariants(files[f].filename().string() + " tap during the winning line");
                    }
                    const int wait = 150 + pick(30);
                    for (int w = 0; w < wait; ++w, ++frames) {
                        Frames(1);
                        CheckInvariants(files[f].filename().string() + " winning line, waiting");
                        if (HasFatalFailure()) return;
                    }
                }
            }
            const std::string where = files[f].filename().string() + " frame " + std::to_string(frames);
            const LevelCell& cell = level.cells[static_cast<size_t>(pick(static_cast<int>(level.cells.size())))];
            const mt::Vector2 at = ScreenOf(Cell(cell.row, cell.col)->transform().position());
            int steps = 1;
            switch (pick(8)) {
                case 0:  // press on a cell
                    down = true;
                    mt::Input::SetPointer(at, true);
                    break;
                case 1:  // drag towards a cell in small steps
                case 2: {
                    const mt::Vector2 from(mt::Input::mousePosition());
                    steps = 2 + pick(8);
                    for (int s = 1; s <= steps && frames < end; ++s, ++frames) {
                        mt::Input::SetPointer(from + (at - from) * (static_cast<float>(s) / static_cast<float>(steps)), down);
                        Frames(1);
                        CheckInvariants(where);
                        if (HasFatalFailure()) return;
                    }
                    continue;
                }
                case 3:  // anywhere on the screen, even off the board
                    mt::Input::SetPointer({static_cast<float>(pick(1080)), static_cast<float>(pick(1920))}, down);
                    break;
                case 4:  // lift
                    down = false;
                    mt::Input::SetPointer(mt::Vector2(mt::Input::mousePosition()), false);
                    break;
                case 5:  // tap: down and up on the next frame
                    mt::Input::SetPointer(at, true);
                    Frames(1);
                    ++frames;
                    CheckInvariants(where);
                    if (HasFatalFailure()) return;
                    down = false;
                    mt::Input::SetPointer(at, false);
                    break;
                case 6:  // the app goes to the background and comes back
                    engine->SetApplicationPaused(true);
                    Frames(1);
                    ++frames;
                    engine->SetApplicationPaused(false);
                    break;
                default:  // wait, often long enough for a merge to end
                    steps = 1 + pick(90);
                    break;
            }
            for (int s = 0; s < steps && frames < end; ++s, ++frames) {
                Frames(1);
                CheckInvariants(where);
                if (HasFatalFailure()) return;
            }
            // Some time on the end screens, then the level again.
            if (game().IsGameOver() && ++overFor > 4) {
                overFor = 0;
                down = false;
                mt::Input::SetPointer(mt::Vector2(mt::Input::mousePosition()), false);
                Restart();
            }
        }
    }
    std::printf("soak: %ld frames over %zu levels, %d wins, %d failures, %d restarts\n", frames, files.size(), wins,
                failures, restarts);
    RecordProperty("frames", static_cast<int>(frames));
    EXPECT_GE(frames, total);
    EXPECT_GT(wins + failures, 0);
}

}  // namespace
}  // namespace board_test
