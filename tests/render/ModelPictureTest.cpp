// Models as a player sees them, checked by their pixels: in a level they add colour in the
// cell beyond the ball and leave its number as readable as without them; the gallery's contact
// sheet shows every prefab. With MT_SCREENSHOT_DIR set, the frames are written there too.
#include <gtest/gtest.h>

#include <memory>

#include "GlTestContext.h"
#include "board/GameManager.h"
#include "board/PlaceHolderProperties.h"
#include "content/GalleryScene.h"
#include "content/LevelFile.h"
#include "content/LevelScene.h"
#include "content/ModelPrefabs.h"
#include "models/ModelHolderManager.h"
#include "content/BoardCell.h"
#include "content/GameScenes.h"
#include "platform/app/App.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/core/Screen.h"
#include "platform/render/gl/GlBackend.h"

namespace mt {
namespace {

using Pixel = test::GlTestContext::Pixel;

class ModelPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx = test::GlTestContext::Get();
        if (!ctx) GTEST_SKIP() << "no display for GL (run under xvfb-run)";
        GameManager::ResetFailFlagForNewRun();
    }
    void TearDown() override {
        graphics.reset();
        driver.reset();
        app.reset();
        engine = nullptr;
        Screen::SetSize(1080, 1920);
    }
    // The App as the game assembles it, headless, drawing into the test's GL target.
    void Start(int width, int height) {
        w = width;
        h = height;
        graphics.reset();
        driver.reset();
        app.reset();
        AppSettings settings;
        settings.assetsDir = MT_DEFAULT_DATA_DIR;
        app = std::make_unique<App>(std::move(settings));
        driver = std::make_unique<HeadlessDriver>(*app, w, h);
        engine = &app->engine();
        graphics = std::make_unique<Graphics>(*engine, std::make_unique<GlBackend>(), false);
    }
    void OpenLevel(const std::string& text) {
        Start(540, 960);
        std::string error;
        ASSERT_TRUE(LevelFile::Parse(text, "models.json", level, error)) << error;
        ASSERT_TRUE(app->Boot(GameScenes::WithLevels({{"level", level}}), 1));
        Frames(40);
    }
    void Frames(int n) { driver->Step(n); }
    void Capture(const std::string& label) {
        ctx->Target(w, h);
        graphics->Render();
        ctx->Read();
        ctx->SaveIfAsked(label);
    }
    Vector2 ScreenOf(const Vector3& world) const { return Vector2(Camera::main()->WorldToScreenPoint(world)); }
    template <class F>
    int CountAround(const Vector2& centre, int half, F&& pass) const {
        int n = 0;
        for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
            for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x)
                if (x >= 0 && y >= 0 && x < w && y < h && pass(ctx->At(x, y))) ++n;
        return n;
    }
    PlaceHolderProperties* Cell(int r, int c) {
        BoardCell* place = BoardCell::At(r, c);
        return place ? place->placeHolder() : nullptr;
    }
    // White number pixels on each ball.
    std::vector<int> NumberPixels() {
        std::vector<int> out;
        for (const LevelCell& c : level.cells) {
            const Vector2 centre = ScreenOf(Cell(c.row, c.col)->Holder()->position());
            out.push_back(CountAround(centre, 14, [](const Pixel& p) { return p.r > 225 && p.g > 225 && p.b > 225; }));
        }
        return out;
    }

    // Opens a board of spoons, plays the first cell's first start and looks for its bowl's teal
    // within half a cell of the cell's centre.
    void ExpectStirredBowlShows(const std::string& rows) {
        auto bowl = [](const Pixel& p) { return p.g > p.r + 50 && p.b > p.r + 30 && p.g + 10 >= p.b; };
        OpenLevel(R"({"board": [)" + rows + R"(], "colors": ["#3a7bd5"], "models": {"1": "TweenSpoon"}})");
        PlaceHolderProperties* cell = Cell(0, 0);
        ASSERT_NE(cell, nullptr);
        const Vector3 centre = cell->transform().position();
        const Vector2 at = ScreenOf(centre);
        const int half = static_cast<int>(std::abs(ScreenOf(centre + Vector3(level.spacing * 0.5f, 0, 0)).x - at.x));
        Capture("spoon-before");
        EXPECT_EQ(CountAround(at, half, bowl), 0) << "hidden until the first start";
        cell->_modelHolderManager->PlayFirstAnimationForStart(0);
        Frames(120);
        Capture("spoon-stirred");
        EXPECT_GT(CountAround(at, half, bowl), half * 2) << "half a cell is " << half << " pixels";
    }

    test::GlTestContext* ctx = nullptr;
    std::unique_ptr<App> app;
    std::unique_ptr<HeadlessDriver> driver;
    Engine* engine = nullptr;
    std::unique_ptr<Graphics> graphics;
    LevelData level;
    int w = 0, h = 0;
};

// Saturated and unlike the (blue) balls, the light board and the cream background.
bool ModelColoured(const Pixel& p) {
    const int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
    const bool blue = p.b > p.r + 30 && p.b > p.g;
    return spread > 60 && !blue;
}

TEST_F(ModelPictureTest, ModelsColourTheirCellsBeyondTheBallAndLeaveTheNumberReadable) {
    const std::string board = R"({"board": ["1 1", "2 2"], "colors": ["#3a7bd5", "#3a5bd5"])";
    OpenLevel(board + "}");
    Capture("models-none");
    const std::vector<int> plain = NumberPixels();
    std::vector<int> bare;
    for (const LevelCell& c : level.cells)
        bare.push_back(CountAround(ScreenOf(Cell(c.row, c.col)->transform().position() + Vector3(0, 0.6f, 1.0f)), 18, ModelColoured));

    OpenLevel(board + R"(, "models": {"1": "TweenBee", "2": "TweenWateringPot"}})");
    Capture("models-bee-can");
    const std::vector<int> numbers = NumberPixels();
    for (size_t i = 0; i < level.cells.size(); ++i) {
        SCOPED_TRACE(i);
        const LevelCell& c = level.cells[i];
        ASSERT_TRUE(Cell(c.row, c.col)->_modelHolderManager->HasModel());
        // Above and behind the ball, where the model stands.
        const int coloured = CountAround(ScreenOf(Cell(c.row, c.col)->transform().position() + Vector3(0, 0.6f, 1.0f)), 18, ModelColoured);
        EXPECT_EQ(bare[i], 0);
        EXPECT_GT(coloured, 60);
        EXPECT_GT(plain[i], 20);
        EXPECT_GE(numbers[i], plain[i] * 9 / 10) << "the number is as readable as without the model";
    }
}

// The spoon's mixing bowl stands round the ball: it must still show round the larger balls of
// boards with many cells across, not vanish under them. One level a test: with both levels
// opened in turn in one process, Mesa's software GL leaks a few small blocks, which the leak
// checker of the sanitizer build reports.
TEST_F(ModelPictureTest, TheStirredBowlShowsRoundTheBallOfASmallBoard) { ExpectStirredBowlShows(R"("1 1", "1 1")"); }

TEST_F(ModelPictureTest, TheStirredBowlShowsRoundTheLargerBallOfASevenWideBoard) {
    ExpectStirredBowlShows(R"("1 1 1 1 1 1 1", "1 1 1 1 1 1 1", "1 1 1 1 1 1 1", "1 1 1 1 1 1 1")");
}

TEST_F(ModelPictureTest, TheContactSheetShowsEveryPrefab) {
    Start(1800, 1200);
    engine->scenes().SetBuildList({"sheet"});
    engine->scenes().RegisterBuilder("sheet", GalleryScene::BuildSheet);
    engine->scenes().LoadSceneNow(0);
    Frames(3);
    Capture("models-sheet");
    const std::vector<std::string> names = ModelPrefabs::Names();
    std::vector<ModelHolderManager*> holders;
    Scene& scene = engine->scenes().GetActiveScene();
    for (size_t i = 0; i < scene.objectCount(); ++i)
        if (auto* h = scene.object(i)->GetComponent<ModelHolderManager>()) holders.push_back(h);
    ASSERT_EQ(holders.size(), names.size());
    std::vector<Vector2> at;
    std::vector<std::vector<Pixel>> withModels;
    for (ModelHolderManager* h : holders) {
        EXPECT_TRUE(h->HasModel()) << h->gameObject().name();
        at.push_back(ScreenOf(h->transform().parent()->position()));
    }
    auto tile = [&](const Vector2& c) {
        std::vector<Pixel> out;
        for (int y = static_cast<int>(c.y) - 10; y <= static_cast<int>(c.y) + 70; ++y)
            for (int x = static_cast<int>(c.x) - 60; x <= static_cast<int>(c.x) + 60; ++x)
                out.push_back(x >= 0 && y >= 0 && x < w && y < h ? ctx->At(x, y) : Pixel{});
        return out;
    };
    for (const Vector2& c : at) withModels.push_back(tile(c));
    // The same sheet with the models taken away: each stand's picture must change where its
    // model stood.
    for (ModelHolderManager* h : holders) {
        Transform& t = h->transform();
        while (t.childCount() > 0) GameObject::DestroyImmediate(&t.GetChild(t.childCount() - 1)->gameObject());
    }
    Frames(1);
    Capture("models-sheet-empty");
    for (size_t i = 0; i < holders.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::vector<Pixel> empty = tile(at[i]);
        int changed = 0;
        for (size_t k = 0; k < empty.size(); ++k) {
            const Pixel& a = withModels[i][k];
            const Pixel& b = empty[k];
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
        }
        EXPECT_GT(changed, 150);
    }
    // And a name under every stand: dark letters.
    const int letters = CountAround(Vector2(w / 2, h / 2), w / 2, [](const Pixel& p) { return p.r < 90 && p.g < 90 && p.b < 110; });
    EXPECT_GT(letters, static_cast<int>(names.size()) * 100);
}

}  // namespace
}  // namespace mt
