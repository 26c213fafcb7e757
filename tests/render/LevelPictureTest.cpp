// Real level scenes drawn with GL at phone size, checked by their pixels. With
// MT_SCREENSHOT_DIR set, every checked frame is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GlTestContext.h"
#include "board/GameManager.h"
#include "board/PlaceHolderProperties.h"
#include "content/LevelFile.h"
#include "content/LevelScene.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "content/BoardCell.h"
#include "content/GameScenes.h"
#include "platform/app/App.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/core/Screen.h"
#include "platform/render/gl/GlBackend.h"


namespace mt {
namespace {

// A test calls Open, steps the game with Frames, Seconds or Drag, then Capture. PixelAt and
// CountAround look at the frame Capture last read, so stepping the game on changes nothing they
// see until the next Capture. Positions from ScreenOf do follow the live scene, so take them
// before stepping further.
class LevelPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx = test::GlTestContext::Get();
        if (!ctx) GTEST_SKIP() << "no display for GL (run under xvfb-run)";
    }
    // Graphics was built on the app's engine and the driver on the app, so both go before the app
    // itself. The screen size is static state that outlives the fixture, hence the reset to 1080
    // by 1920 for the tests that follow.
    void TearDown() override {
        graphics.reset();
        driver.reset();
        app.reset();
        Screen::SetSize(1080, 1920);
    }

    void Open(const std::string& levelName, int width = 540, int height = 960) {
        w = width;
        h = height;
        AppSettings settings;
        settings.assetsDir = MT_DEFAULT_DATA_DIR;
        app = std::make_unique<App>(std::move(settings));
        driver = std::make_unique<HeadlessDriver>(*app, w, h);
        graphics = std::make_unique<Graphics>(app->engine(), std::make_unique<GlBackend>(), false);
        std::string error;
        ASSERT_TRUE(LevelFile::Load(std::string(MT_SOURCE_DIR) + "/tests/fixtures/levels/" + levelName + ".json", level, error)) << error;
        // WinningPaths finds the script by this name, and Capture puts it in front of the
        // picture's file name.
        name = levelName;
        ASSERT_TRUE(app->Boot(GameScenes::WithLevels({{"level", level}}), 1));
        Frames(3);
    }
    void Frames(int n) { driver->Step(n); }
    // Counts 60 frames to a second. Adding 0.5 before the cast rounds to the nearest frame, so 0.3
    // s gives 18 frames even if the float product falls just short of 18.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Null when the board has no such cell. The tests use the result unchecked, so they must ask
    // for cells that hold something.
    PlaceHolderProperties* Cell(int r, int c) {
        BoardCell* place = BoardCell::At(r, c);
        return place ? place->placeHolder() : nullptr;
    }
    // Drops the depth. Screen points count from the bottom left, like the rows GL reads back, so
    // the result can index the captured frame directly. It needs the scene's main camera, so call
    // it after Open.
    Vector2 ScreenOf(const Vector3& world) const { return Vector2(Camera::main()->WorldToScreenPoint(world)); }
    Vector2 CellScreen(int r, int c) { return ScreenOf(Cell(r, c)->transform().position()); }
    // Presses on the first cell, then glides to each next one in stepFrames equal moves, one frame
    // each; the last move has factor 1 and lands on the cell's centre. Three cells at 8 steps take
    // 1 + 2 * 8 = 17 frames. The list must not be empty. The pointer stays down at the end, so a
    // test can capture the open path before calling Release.
    void Drag(const std::vector<std::pair<int, int>>& cells, int stepFrames = 8) {
        Input::SetPointer(CellScreen(cells[0].first, cells[0].second), true);
        Frames(1);
        for (size_t i = 1; i < cells.size(); ++i) {
            const Vector2 a = CellScreen(cells[i - 1].first, cells[i - 1].second);
            const Vector2 b = CellScreen(cells[i].first, cells[i].second);
            for (int f = 1; f <= stepFrames; ++f) {
                Input::SetPointer(a + (b - a) * (static_cast<float>(f) / static_cast<float>(stepFrames)), true);
                Frames(1);
            }
        }
    }
    // Lifts the pointer where it already is, so letting go adds no movement to the path, and steps
    // one frame for the game to take it in.
    void Release() {
        Input::SetPointer(Vector2(Input::mousePosition()), false);
        Frames(1);
    }
    // The winning drags of the level, from its sim script.
    std::vector<std::vector<std::pair<int, int>>> WinningPaths() {
        std::ifstream in(std::string(MT_SOURCE_DIR) + "/tests/fixtures/levels/" + name + ".jsonl");
        std::vector<std::vector<std::pair<int, int>>> paths;
        std::string line;
        while (std::getline(in, line)) {
            // With exceptions turned off, a line that is not JSON comes back as discarded and is
            // skipped below, as are script lines without a drag. A line {"drag": [[0,1],[0,2]]}
            // gives the path (0,1), (0,2). A script that cannot be opened gives no paths, which
            // the tests assert against.
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded() || !j.contains("drag")) continue;
            std::vector<std::pair<int, int>> p;
            for (const auto& rc : j["drag"]) p.emplace_back(rc[0].get<int>(), rc[1].get<int>());
            paths.push_back(p);
        }
        return paths;
    }

    // Reads the frame just drawn; writes it out when asked to.
    void Capture(const std::string& label) {
        // The order matters: Target binds and clears the offscreen buffers, Render draws into
        // them, and Read copies out the result. The size equals the driver's, so screen points and
        // pixels line up.
        ctx->Target(w, h);
        graphics->Render();
        ctx->Read();
        ctx->SaveIfAsked(name + "-" + label + "-" + std::to_string(w) + "x" + std::to_string(h));
    }
    // Cuts the fractions off and checks no bounds, so the point must lie on the screen.
    test::GlTestContext::Pixel PixelAt(const Vector2& s) const { return ctx->At(static_cast<int>(s.x), static_cast<int>(s.y)); }
    // Index of the level colour nearest to the pixel by hue direction (shading scales brightness).
    int NearestColour(const test::GlTestContext::Pixel& p) const {
        // Normalising drops the length, so (200, 100, 50) and its half as bright (100, 50, 25)
        // match the same colour, and bytes compare with level colours of another scale. The small
        // offset keeps black from being a zero vector, which has no direction.
        const Vector3 v = glm::normalize(Vector3(static_cast<float>(p.r), static_cast<float>(p.g), static_cast<float>(p.b)) + Vector3(1e-3f));
        int best = -1;
        // Lower than any cosine, so the first colour is taken at once and -1 is left for a level
        // without colours. On a tie the earlier colour stays.
        float bestDot = -2;
        for (size_t i = 0; i < level.colors.size(); ++i) {
            const Color& c = level.colors[i];
            const float d = glm::dot(v, glm::normalize(Vector3(c.r, c.g, c.b) + Vector3(1e-3f)));
            if (d > bestDot) {
                bestDot = d;
                best = static_cast<int>(i);
            }
        }
        return best;
    }
    // Compares exactly, with no nearest match: -1 means the material's colour is not one of the
    // level's.
    static int ColourIndexOf(const LevelData& level, const Color& c) {
        for (size_t i = 0; i < level.colors.size(); ++i)
            if (level.colors[i] == c) return static_cast<int>(i);
        return -1;
    }
    // Pixels in a square around a screen point that pass a test.
    template <class F>
    int CountAround(const Vector2& centre, int half, F&& pass) const {
        // The square is 2 * half + 1 pixels wide, so a half of 14 covers 29 * 29 = 841 pixels.
        // Those off the screen are skipped. The test may also collect data of its own and return
        // false, as the colour votes do.
        int n = 0;
        for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
            for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < w && y < h && pass(ctx->At(x, y))) ++n;
        return n;
    }
    // Weighted brightness. The weights add up to 1, so the result keeps the 0 to 255 range of the
    // channels.
    static float Luma(const test::GlTestContext::Pixel& p) { return 0.299f * static_cast<float>(p.r) + 0.587f * static_cast<float>(p.g) + 0.114f * static_cast<float>(p.b); }

    // Shared by the whole process and not owned here, so TearDown leaves it alone.
    test::GlTestContext* ctx = nullptr;
    std::unique_ptr<App> app;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<Graphics> graphics;
    LevelData level;
    std::string name;
    int w = 0, h = 0;
};

TEST_F(LevelPictureTest, LargestLevelPlayedToTheWin) {
    Open("big");
    Seconds(0.5f);
    Capture("start");
    // Every ball shows its id's colour at its projected centre.
    for (const LevelCell& c : level.cells) {
        if (c.off) continue;
        PlaceHolderProperties* cell = Cell(c.row, c.col);
        const int expected = ColourIndexOf(level, cell->GetMaterialColor());
        ASSERT_GE(expected, 0);
        // Most coloured pixels of the ball, around its white number, are its id's colour.
        const Vector3 centre = cell->Holder()->position();
        const float radius = glm::length(ScreenOf(centre + Vector3(0.4f, 0, 0)) - ScreenOf(centre));
        std::vector<int> votes(level.colors.size(), 0);
        // A square reaching 0.7 of the radius each way has its corners at about 0.99 of it, so the
        // votes stay inside the ball's outline.
        const int half = static_cast<int>(radius * 0.7f);
        CountAround(ScreenOf(centre), half, [&](const test::GlTestContext::Pixel& p) {
            // White digits and greys have nearly equal channels and cast no vote: (240, 240, 240)
            // has a spread of 0, while (58, 123, 213) has 155.
            const int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
            if (spread > 50) ++votes[static_cast<size_t>(NearestColour(p))];
            return false;
        });
        EXPECT_EQ(std::max_element(votes.begin(), votes.end()) - votes.begin(), expected) << "cell " << c.row << "," << c.col;
    }
    // Some white number text lies on a ball.
    const Vector2 firstBall = ScreenOf(Cell(0, 0)->Holder()->position());
    auto white = [](const test::GlTestContext::Pixel& p) { return p.r > 225 && p.g > 225 && p.b > 225; };
    EXPECT_GT(CountAround(firstBall, 14, white), 8) << "number text on the first cell";

    const auto paths = WinningPaths();
    ASSERT_GE(paths.size(), 2u);
    for (size_t i = 0; i < paths.size(); ++i) {
        Drag(paths[i]);
        // The pointer is still down here, so the frame shows the path before Release ends it.
        if (i == 0) {
            Capture("path");
            // Joined pockets are darker than a pocket off the path, away from the balls.
            const Vector3 inPocket(level.spacing * 0.36f, 0.02f, level.spacing * 0.2f);
            const auto [jr, jc] = paths[0][1];
            const float joined = Luma(PixelAt(ScreenOf(Cell(jr, jc)->transform().position() + inPocket)));
            // Cell (5, 0) stands for a pocket off the path, so the level's first winning drag must
            // not pass through it.
            const float free = Luma(PixelAt(ScreenOf(Cell(5, 0)->transform().position() + inPocket)));
            EXPECT_LT(joined + 12, free);
            // The line runs between the first two joined cells in their colour.
            const auto [ar, ac] = paths[0][0];
            const Vector3 mid = (Cell(ar, ac)->transform().position() + Cell(jr, jc)->transform().position()) * 0.5f;
            EXPECT_EQ(NearestColour(PixelAt(ScreenOf(mid))), ColourIndexOf(level, Cell(ar, ac)->GetMaterialColor()));
        }
        Release();
        if (i == 0) {
            // This frame is for looking at; no check reads it.
            Seconds(0.3f);
            Capture("merge");
        }
        // Gives the board time to settle before the next drag aims at its cells.
        Seconds(2.5f);
    }
    Seconds(0.2f);
    Capture("win");
    // Confetti in the level's colours over the cream background above the board.
    int confetti = 0;
    // Rows run bottom first, so this is the top quarter of the screen. Every second pixel each way
    // is sampled: 120 * 270 = 32400 at 540 by 960.
    for (int y = h * 3 / 4; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            const auto p = ctx->At(x, y);
            const int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
            // Adds 1 for a strongly coloured pixel; the pale cream has too small a spread to
            // count.
            confetti += spread > 60;
        }
    EXPECT_GT(confetti, 40);
}

// Needs no win: it checks that the dice fit and are coloured, then holds the first path open for
// the line check.
TEST_F(LevelPictureTest, DiceLevelOnATallPhone) {
    Open("dice-large", 1080, 2340);
    Seconds(0.5f);
    Capture("start");
    // The whole board fits the tall screen, and every die shows its id's colour on its face.
    for (const LevelCell& c : level.cells) {
        if (c.off) continue;
        PlaceHolderProperties* cell = Cell(c.row, c.col);
        const Vector2 at = ScreenOf(cell->Holder()->position());
        EXPECT_TRUE(at.x > 0 && at.y > 0 && at.x < static_cast<float>(w) && at.y < static_cast<float>(h))
            << "cell " << c.row << "," << c.col << " at " << at.x << "," << at.y;
        const int expected = ColourIndexOf(level, cell->GetMaterialColor());
        ASSERT_GE(expected, 0);
        // Measured from 0.35 units here, against 0.4 for the balls, then cut to 0.7 so the votes
        // stay on the die's face.
        const float radius = glm::length(ScreenOf(cell->Holder()->position() + Vector3(0.35f, 0, 0)) - at);
        std::vector<int> votes(level.colors.size(), 0);
        CountAround(at, static_cast<int>(radius * 0.7f), [&](const test::GlTestContext::Pixel& p) {
            const int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
            if (spread > 50) ++votes[static_cast<size_t>(NearestColour(p))];
            return false;
        });
        EXPECT_EQ(std::max_element(votes.begin(), votes.end()) - votes.begin(), expected) << "cell " << c.row << "," << c.col;
    }
    const auto paths = WinningPaths();
    ASSERT_FALSE(paths.empty());
    ASSERT_GE(paths[0].size(), 2u);
    // No Release follows, so the line is still drawn when the frame is captured.
    Drag(paths[0]);
    Capture("path");
    // The line runs between the first two joined dice in their colour.
    const auto [ar, ac] = paths[0][0];
    const auto [br, bc] = paths[0][1];
    const Vector3 mid = (Cell(ar, ac)->transform().position() + Cell(br, bc)->transform().position()) * 0.5f;
    EXPECT_EQ(NearestColour(PixelAt(ScreenOf(mid))), ColourIndexOf(level, Cell(ar, ac)->GetMaterialColor()));
}

}  // namespace
}  // namespace mt
