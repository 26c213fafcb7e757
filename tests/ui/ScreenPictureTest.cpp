// The level's screens drawn with GL at phone sizes and checked by their pixels: the win screen,
// both failure panels with their cell copies, and the first level's tutorial hand. With
// MT_SCREENSHOT_DIR set, every checked frame is also written there as a PNG to look at.
#include "../render/GlTestContext.h"
#include <fstream>
#include <iterator>

#include "ScreensFixture.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlBackend.h"
#include "board/UIPlaceHolder.h"

namespace ui_test {
namespace {

using Pixel = mt::test::GlTestContext::Pixel;

class ScreenPictureTest : public ScreensFixture {
protected:
    void SetUp() override {
        ctx = mt::test::GlTestContext::Get();
        if (!ctx) GTEST_SKIP() << "no display for GL (run under xvfb-run)";
        ScreensFixture::SetUp();
    }
    void TearDown() override {
        graphics.reset();
        ScreensFixture::TearDown();
        mt::Screen::SetSize(1080, 1920);
    }
    void Open(const std::string& level, int width, int height) {
        w = width;
        h = height;
        mt::Screen::SetSize(w, h);
        graphics = std::make_unique<mt::Graphics>(*engine, std::make_unique<mt::GlBackend>(), false);
        Start({level});
    }
    void Capture(const std::string& label) {
        ctx->Target(w, h);
        graphics->Render();
        ctx->Read();
        ctx->SaveIfAsked("screen-" + label + "-" + std::to_string(w) + "x" + std::to_string(h));
    }
    Pixel At(const mt::Vector2& p) const { return ctx->At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Screen centre of an interface element.
    mt::Vector2 CentreOf(const char* name) {
        mt::Vector2 c[4];
        Object(name)->GetComponent<mt::RectTransform>()->GetScreenCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    // Pixels around a point close to a colour.
    int CountNear(const mt::Vector2& centre, int half, const mt::Color& colour, int tolerance = 40) const {
        int n = 0;
        for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
            for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const Pixel p = ctx->At(x, y);
                if (std::abs(p.r - static_cast<int>(colour.r * 255)) < tolerance &&
                    std::abs(p.g - static_cast<int>(colour.g * 255)) < tolerance &&
                    std::abs(p.b - static_cast<int>(colour.b * 255)) < tolerance)
                    ++n;
            }
        return n;
    }

    mt::test::GlTestContext* ctx = nullptr;
    std::unique_ptr<mt::Graphics> graphics;
    int w = 0, h = 0;
};

const mt::Color kEmojiYellow{1.0f, 0.82f, 0.25f, 1};
const mt::Color kNextGreen{0.40f, 0.85f, 0.35f, 1};
const mt::Color kRestartOrange{1.0f, 0.66f, 0.2f, 1};

// Portrait phones, a landscape phone and a tablet.
const int kScreens[][2] = {{1080, 1920}, {1080, 2340}, {2532, 1170}, {1536, 2048}};

TEST_F(ScreenPictureTest, WinScreen) {
    for (const auto& s : kScreens) {
        TearDown();
        SetUp();
        Open(kLevelPlain, s[0], s[1]);
        Draw({{0, 0}, {0, 1}, {0, 2}}, MergeTime(3));
        Draw({{0, 2}, {1, 2}, {1, 1}, {1, 0}}, 0);
        for (int i = 0; i < 60 * 4 && !Active("Level Completed"); ++i) Frames(1);
        Seconds(0.9f);  // the emoji mid-punch, the banner back in place
        Capture("win");
        EXPECT_GT(CountNear(CentreOf("Happy Emoji"), 30, kEmojiYellow), 400) << "the happy emoji";
        EXPECT_GT(CountNear(CentreOf("Next") + mt::Vector2(-100, 0), 20, kNextGreen, 60), 200) << "the next button";
    }
}

TEST_F(ScreenPictureTest, FailureScreensShowTheirPanelAndCellCopies) {
    struct Case {
        const char* label;
        const char* level;
        std::vector<std::pair<int, int>> path;
        std::vector<const char*> copies;
    };
    const Case cases[] = {
        {"collect-all", kLevelPlain, {{0, 0}, {0, 1}}, {"Collect All Cell"}},
        {"dead-end", kLevelDeadEnd, {{0, 1}, {0, 2}}, {"Dead End Cell 1", "Dead End Cell 2"}},
    };
    for (const auto& s : kScreens)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + " " + std::to_string(s[1]));
            TearDown();
            SetUp();
            Open(c.level, s[0], s[1]);
            Draw(c.path, MergeTime(2) + 0.3f);
            Capture(c.label);
            EXPECT_GT(CountNear(CentreOf("Restart") + mt::Vector2(-60, 0), 20, kRestartOrange, 60), 200) << "the restart button";
            for (const char* name : c.copies) {
                // The copy's die in the failing id's colour, lit, where its slot is.
                UIPlaceHolder* copy = Object(name)->GetComponent<UIPlaceHolder>();
                const mt::Camera* camera = Object("Interface Camera")->GetComponent<mt::Camera>();
                const mt::Vector2 at(camera->WorldToScreenPoint(copy->transform().position()));
                // The interface scales with the screen's shorter reach (its width, or its height on
                // wide screens), the die's area with its square.
                const float scale = std::min(static_cast<float>(s[0]) / 1080.0f, static_cast<float>(s[1]) / 1920.0f);
                EXPECT_GT(CountNear(at, 45, copy->DiceColor(), 50), static_cast<int>(1500 * scale * scale)) << name;
            }
        }
}

TEST_F(ScreenPictureTest, TutorialHandOnTheFirstLevel) {
    const int screens[][2] = {{1080, 1920}, {1080, 2340}, {1536, 2048}};
    for (const auto& s : screens) {
        TearDown();
        SetUp();
        std::ifstream in(std::string(MT_SOURCE_DIR) + "/assets/levels/level01.json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Open(text, s[0], s[1]);
        Seconds(0.45f);  // pressing on the first cell
        Capture("hand");
        mt::Vector2 c[4];
        Object("Hand 0")->GetComponent<mt::RectTransform>()->GetScreenCorners(c);
        const mt::Vector2 palm = c[0] + (c[2] - c[0]) * mt::Vector2(0.55f, 0.45f);
        EXPECT_GT(CountNear(palm, 12, {1.0f, 0.85f, 0.72f, 1}, 40), 100) << "skin-coloured hand over the board";

        // The first merge earns a praise text; a cell out of reach shows the cross.
        Draw({{0, 0}, {0, 1}}, MergeTime(2));
        mt::Input::SetPointer(CellOnScreen(0, 1), true);
        Frames(1);
        // Straight onto the 2 at the corner, which is not a neighbour: no side cell on the way.
        mt::Input::SetPointer(CellOnScreen(1, 0), true);
        Frames(1);
        Seconds(0.2f);
        Capture("cross");
        EXPECT_GT(CountNear(CentreOf("Cross") + mt::Vector2(-40, -40), 20, {0.95f, 0.35f, 0.4f, 1}, 60), 50) << "the red cross";
        mt::Input::SetPointer(CellOnScreen(1, 0), false);
        Frames(1);
    }
}

// The hint's hand over the path it traces, the words and pointer when the board is lost, and
// the failure screen's undo beside restart, on each screen shape.
TEST_F(ScreenPictureTest, HintHandAndTheFailureScreensUndo) {
    const mt::Color kUndoBlue{0.30f, 0.62f, 0.95f, 1};
    for (const auto& s : kScreens) {
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        TearDown();
        SetUp();
        Open(kLevelPlain, s[0], s[1]);
        Seconds(1.0f);
        ASSERT_TRUE(Tap("hint"));
        Seconds(0.7f);  // pressing on the path's first cell
        Capture("hint");
        mt::Vector2 c[4];
        Object("Hint Hand")->GetComponent<mt::RectTransform>()->GetScreenCorners(c);
        const mt::Vector2 palm = c[0] + (c[2] - c[0]) * mt::Vector2(0.55f, 0.45f);
        EXPECT_GT(CountNear(palm, 12, {1.0f, 0.85f, 0.72f, 1}, 40), 100) << "skin-coloured hand over the board";

        TearDown();
        SetUp();
        Open(kLevelDeadEnd, s[0], s[1]);
        Draw({{0, 1}, {0, 2}}, MergeTime(2) + 0.3f);
        Capture("undo");
        EXPECT_GT(CountNear(CentreOf("undo") + mt::Vector2(60, 0), 20, kUndoBlue, 60), 200) << "the undo button";
        EXPECT_GT(CountNear(CentreOf("Restart") + mt::Vector2(-60, 0), 20, kRestartOrange, 60), 200) << "the restart button";
    }
}

}  // namespace
}  // namespace ui_test
