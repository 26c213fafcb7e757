// A level from a string: a level file's text read by the game's reader, its board handed to the
// puzzle library's solver, then played headless for a moment to show the scene it builds.
//   build/examples/level_from_string
#include <cstdio>
#include <string>

#include "content/BoardSnapshot.h"
#include "content/GameScenes.h"
#include "content/LevelFile.h"
#include "platform/app/App.h"
#include "platform/app/HeadlessDriver.h"
#include "puzzle/LevelSolver.h"

namespace {

// Three ids: join the two 1s, then the three 2s, then the four 3s (docs/levels.md).
const char* kLevel = R"({
  "name": "Example",
  "board": ["1 1 2",
            "3 2 2",
            "3 3 3"]
})";

}  // namespace

int main() {
    LevelData level;
    std::string error;
    if (!LevelFile::Parse(kLevel, "example.json", level, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());  // names the file and the field
        return 1;
    }
    std::printf("%d x %d board, ids 1 to %d\n", level.rows, level.cols, level.HighestId());

    const LevelBoard board = level.Board();  // the solver reads it in place: keep it alive
    LevelSolver solver(board);
    if (!solver.Analyse(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("winnable: %s, rating %.2f, %.0f winning orders\n", solver.Rating().winnable ? "yes" : "no",
                solver.Rating().rating, static_cast<double>(solver.Rating().winningOrders));

    // The game itself, with this level as its only one, in memory and silent.
    mt::AppSettings settings;
    settings.assetsDir = MT_DEFAULT_DATA_DIR;
    mt::App app(settings);
    mt::HeadlessDriver driver(app);
    if (!app.Boot(GameScenes::WithLevels({{"example", level}}))) return 1;
    driver.RunFor(1.5f);  // the boot scene opens the level after a second
    const BoardSnapshot shown = BoardSnapshot::Take();
    std::printf("on screen: %zu cells, current id %d\n", shown.cells.size(), shown.currentId);
    return solver.Rating().winnable && shown.currentId == 1 ? 0 : 1;
}
