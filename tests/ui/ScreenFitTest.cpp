// The board on the shapes of real screens: every cell of every shipped level wholly on screen and
// clear of the interface's buttons and panels, in portrait, landscape and on tablets, after a turn
// of the screen too; and the camera fitting itself.
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ScreensFixture.h"
#include "ShippedLevels.h"
#include "board/CameraManager.h"
#include "content/LevelUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace ui_test {
namespace {

bool Apart(const mt::Rect& a, const mt::Rect& b) {
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

class ScreenFitTest : public ScreensFixture {
protected:
    // The screen bounds of a cell: its square on the board and the ball or die standing on it.
    mt::Rect CellRect(const PlaceHolderProperties& cell, float spacing) {
        const mt::Camera* camera = mt::Camera::main();
        const mt::Vector3 centre = cell.transform().position();
        mt::Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        const float h = spacing * 0.47f;
        for (float y : {0.0f, 0.9f})
            for (float x : {-h, h})
                for (float z : {-h, h}) {
                    const mt::Vector2 p(camera->WorldToScreenPoint(centre + mt::Vector3(x, y, z)));
                    r.min = glm::min(r.min, p);
                    r.max = glm::max(r.max, p);
                }
        return r;
    }

    // The smallest distance on screen between the centres of side neighbours, across (x) and
    // down (y): the far row's, seen through the tilted camera.
    mt::Vector2 CellPitch(const LevelData& level) {
        mt::Vector2 pitch{1e9f, 1e9f};
        for (const LevelCell& c : level.cells) {
            if (!Cell(c.row, c.col)) continue;
            const mt::Vector2 here = CellOnScreen(c.row, c.col);
            if (c.col + 1 < level.cols && Cell(c.row, c.col + 1))
                pitch.x = std::min(pitch.x, std::abs(CellOnScreen(c.row, c.col + 1).x - here.x));
            if (c.row + 1 < level.rows && Cell(c.row + 1, c.col))
                pitch.y = std::min(pitch.y, std::abs(CellOnScreen(c.row + 1, c.col).y - here.y));
        }
        return pitch;
    }

    // Every cell in play on screen and under no button or panel that shows.
    void ExpectBoardClear(const LevelData& level, int width, int height) {
        const std::vector<LevelUI::Part> parts = LevelUI::VisibleParts();
        ASSERT_FALSE(parts.empty());
        int cells = 0;
        for (const LevelCell& c : level.cells) {
            if (c.off) continue;
            PlaceHolderProperties* cell = Cell(c.row, c.col);
            ASSERT_NE(cell, nullptr);
            ++cells;
            const mt::Rect r = CellRect(*cell, level.spacing);
            const std::string where = "cell " + std::to_string(c.row) + "," + std::to_string(c.col);
            EXPECT_GE(r.min.x, 0) << where;
            EXPECT_GE(r.min.y, 0) << where;
            EXPECT_LE(r.max.x, static_cast<float>(width)) << where;
            EXPECT_LE(r.max.y, static_cast<float>(height)) << where;
            for (const LevelUI::Part& part : parts) EXPECT_TRUE(Apart(r, part.rect)) << where << " under " << part.name;
            for (const mt::Rect& praise : PraiseRects()) EXPECT_TRUE(Apart(r, praise)) << where << " under the praise";
        }
        EXPECT_GT(cells, 0);
    }

    // Where each praise word pops up, at its full size (they wait invisible).
    static std::vector<mt::Rect> PraiseRects() {
        std::vector<mt::Rect> out;
        for (const char* name : {"praise_great", "praise_awesome", "praise_perfect", "praise_amazing"}) {
            const mt::GameObject* o = mt::GameObject::Find(name);
            if (!o) continue;
            mt::RectTransform* rt = o->GetComponent<mt::RectTransform>();
            const mt::Vector3 scale = rt->transform().localScale();
            rt->transform().SetLocalScale(mt::Vector3(1));
            mt::Vector2 c[4];
            rt->GetScreenCorners(c);
            rt->transform().SetLocalScale(scale);
            out.push_back({glm::min(c[0], c[2]), glm::max(c[0], c[2])});
        }
        return out;
    }

    // Every button that shows at least a fingertip (44 pixels) each way, every word of the
    // interface at least 14 pixels high: the screen's pixels are CSS pixels of a page that size.
    static void ExpectFingerAndEyeSized() {
        for (const LevelUI::Part& part : LevelUI::VisibleParts()) {
            if (!mt::ui::Button::Find(part.name)) continue;
            EXPECT_GE(part.rect.size().x, 44.0f) << part.name;
            EXPECT_GE(part.rect.size().y, 44.0f) << part.name;
        }
        const mt::GameObject* root = mt::GameObject::Find("Interface");
        ASSERT_NE(root, nullptr);
        const float scale = root->GetComponent<mt::Canvas>()->scaleFactor();
        // Each element with the scale its parents inside the canvas give it.
        std::vector<std::pair<const mt::Transform*, float>> todo{{&root->transform(), scale}};
        while (!todo.empty()) {
            const auto [t, pixelsPerUnit] = todo.back();
            todo.pop_back();
            if (!t->gameObject().activeInHierarchy()) continue;
            const auto* text = t->gameObject().GetComponent<mt::ui::Text>();
            if (text && !text->text.empty()) {
                EXPECT_GE(text->fontSize * pixelsPerUnit, 14.0f) << t->gameObject().name() << " \"" << text->text << "\"";
            }
            for (const mt::Transform* child : t->children()) todo.emplace_back(child, pixelsPerUnit * child->localScale().y);
        }
    }
};

TEST_F(ScreenFitTest, EveryShippedLevelFitsEveryScreenShape) {
    const std::vector<std::string> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 8u);
    for (const std::string& name : levels) {
        const std::string text = ReadFile(kSource + "/assets/levels/" + name + ".json");
        LevelData level;
        std::string error;
        ASSERT_TRUE(LevelFile::Parse(text, name + ".json", level, error)) << error;
        // One run per level, turned through every shape: the board refits on each change, and
        // a fresh start on the first shape fits as a refit does (a whole boot per shape made
        // this the slowest test under the sanitizers).
        TearDown();
        SetUp();
        mt::Screen::SetSize(kFitScreens[0][0], kFitScreens[0][1]);
        Start({text});
        std::ostringstream pitches;
        pitches << name << " " << level.rows << "x" << level.cols << " pitch";
        for (const auto& s : kFitScreens) {
            SCOPED_TRACE(name + " at " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
            const bool first = &s == &kFitScreens[0];
            mt::Screen::SetSize(s[0], s[1]);
            // The hint panel at its pulse's largest (0.5 s into the level, then every second).
            Seconds(first ? 0.5f : 1.0f);
            ExpectBoardClear(level, s[0], s[1]);
            const mt::Vector2 pitch = CellPitch(level);
            // The narrowest phones the game is made for, as CSS pixels.
            if (s[0] == 390 && s[1] == 844) {
                EXPECT_GE(pitch.x, 44.0f);
                EXPECT_GE(pitch.y, 44.0f);
            }
            if (s[0] == 844 && s[1] == 390) {
                EXPECT_GE(pitch.x, 36.0f);
                EXPECT_GE(pitch.y, 36.0f);
            }
            ExpectFingerAndEyeSized();
            pitches << " " << s[0] << "x" << s[1] << ":" << static_cast<int>(pitch.x) << "x" << static_cast<int>(pitch.y);
        }
        std::cout << pitches.str() << "\n";
    }
}

// On both failure screens the cells that matter (the group left out, the cell the path got stuck
// in) stay on screen, marked and under no panel or button, on every shape.
TEST_F(ScreenFitTest, FailuresLeaveTheCellsThatMatterInSight) {
    struct Case {
        const char* what;
        const char* level;
        std::vector<std::pair<int, int>> path;
        std::vector<std::pair<int, int>> matter;
    };
    const Case cases[] = {
        {"collect all", kLevelPlain, {{0, 0}, {0, 1}}, {{0, 2}}},
        {"dead end", kLevelDeadEnd, {{0, 1}, {0, 2}}, {{0, 2}}},
    };
    for (const Case& c : cases)
        for (const auto& s : kFitScreens) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
            TearDown();
            SetUp();
            mt::Screen::SetSize(s[0], s[1]);
            Start({c.level});
            Draw(c.path, MergeTime(2));
            ASSERT_TRUE(game().IsGameOver());
            Seconds(1);
            LevelData level;
            std::string error;
            ASSERT_TRUE(LevelFile::Parse(c.level, "level1.json", level, error));
            ExpectFingerAndEyeSized();
            const std::vector<LevelUI::Part> parts = LevelUI::VisibleParts();
            for (auto [row, col] : c.matter) {
                PlaceHolderProperties* cell = Cell(row, col);
                const mt::Rect r = CellRect(*cell, level.spacing);
                EXPECT_GE(r.min.y, 0);
                EXPECT_LE(r.max.y, static_cast<float>(s[1]));
                for (const LevelUI::Part& part : parts) EXPECT_TRUE(Apart(r, part.rect)) << "under " << part.name;
                if (std::string(c.what) == "dead end")
                    EXPECT_TRUE(Active("Dead End Mark"));
                else
                    EXPECT_TRUE(cell->transform().Find("Question")->gameObject().activeSelf());
            }
        }
}

// Turning the phone mid-level refits the board each time; a drag under way is withdrawn, not
// merged or failed, and a new drag after the turn joins cells.
TEST_F(ScreenFitTest, TurningThePhoneRefitsTheBoardAndPlayGoesOn) {
    Start({R"({"board": ["1 1 2", "2 2 2", "3 3 3"], "colors": ["#f25c54", "#f7b267", "#7bc950"]})"});
    LevelData level;
    std::string error;
    ASSERT_TRUE(LevelFile::Parse(R"({"board": ["1 1 2", "2 2 2", "3 3 3"], "colors": ["#f25c54", "#f7b267", "#7bc950"]})",
                                 "level1.json", level, error));
    CameraManager* fit = CameraManager::Instance();
    ASSERT_NE(fit, nullptr);
    const int fits = fit->FitCount();

    // Half a drag, then the turn.
    mt::Input::SetPointer(CellOnScreen(0, 0), true);
    Frames(1);
    const mt::Vector2 a = CellOnScreen(0, 0), b = CellOnScreen(0, 1);
    for (int f = 1; f <= 6; ++f) {
        mt::Input::SetPointer(a + (b - a) * (static_cast<float>(f) / 6.0f), true);
        Frames(1);
    }
    ASSERT_EQ(game().RemainingCount(), 0);
    ASSERT_TRUE(GameManager::Instance()->_lineManager->IsLineBeingDrawn());

    for (const auto& s : {std::pair{1920, 1080}, std::pair{1080, 1920}, std::pair{2532, 1170}}) {
        SCOPED_TRACE(std::to_string(s.first) + "x" + std::to_string(s.second));
        mt::Screen::SetSize(s.first, s.second);
        Frames(2);
        EXPECT_FALSE(game().IsGameOver());
        EXPECT_FALSE(GameManager::Instance()->_lineManager->IsLineBeingDrawn());
        mt::Input::SetPointer(mt::Vector2(mt::Input::mousePosition()), false);
        Frames(2);
        EXPECT_EQ(game().RemainingCount(), 2);
        EXPECT_FALSE(game().IsGameOver());
        ExpectBoardClear(level, s.first, s.second);
    }
    EXPECT_EQ(fit->FitCount(), fits + 3);
    // Play on at the last shape: the group of 1 merges.
    Draw({{0, 0}, {0, 1}}, MergeTime(2));
    EXPECT_EQ(game().CurrentId(), 2);
    EXPECT_FALSE(game().IsGameOver());
}

// The fitting on its own: the shape rule alone on the reference screen, and wherever the board
// already fits between the bars; widened and centred in the band elsewhere.
TEST(CameraKeepInView, WidensOnlyWhenTheBoardWouldNotFit) {
    // shapeRule: the field of view the screen's shape alone gives, 60 degrees times the screen's
    // height-to-width ratio over the reference's 1920 / 1080 (worked out here, not by the code).
    struct Case {
        int width, height;
        bool widened;
        float shapeRule;
    };
    const Case cases[] = {
        {1080, 1920, false, 60.0f},       // the reference shape
        {1080, 2340, false, 73.125f},     // 2340 / 1920 of it
        {1920, 1080, true, 18.984375f},   // (1080 / 1920)^2 of it
        {844, 390, true, 15.595f},        // (390 / 844) / (1920 / 1080) of it
        {1536, 2048, true, 45.0f},        // (2048 / 1536) / (1920 / 1080) = 3/4 of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        mt::Engine engine;
        mt::Screen::SetSize(c.width, c.height);
        mt::GameObject* o = mt::GameObject::Create("Camera");
        o->transform().SetEulerAngles({70, 0, 0});
        o->transform().SetPosition(-o->transform().forward() * 14.0f);
        auto* camera = o->AddComponent<mt::Camera>();
        camera->fieldOfView = 60;
        o->SetActive(false);
        auto* fit = o->AddComponent<CameraManager>();
        fit->HeightWidth = {1920, 1080};
        for (float x : {-4.0f, 4.0f})
            for (float z : {-4.0f, 4.0f}) fit->_keepInView.push_back({x, 0, z});
        fit->_reservedTop = 360;
        fit->_reservedBottom = 310;
        const mt::Vector3 before = o->transform().position();
        o->SetActive(true);
        const float shapeRule = c.shapeRule;
        if (!c.widened) {
            EXPECT_NEAR(camera->fieldOfView, shapeRule, 1e-3f);
            EXPECT_NEAR(glm::length(o->transform().position() - before), 0, 1e-4f);
            continue;
        }
        EXPECT_GT(camera->fieldOfView, shapeRule);
        const float scale = std::min(static_cast<float>(c.width) / 1080.0f, static_cast<float>(c.height) / 1920.0f);
        float top = 0, bottom = 1e9f, left = 1e9f, right = 0;
        for (const mt::Vector3& p : fit->_keepInView) {
            const mt::Vector3 s = camera->WorldToScreenPoint(p);
            top = std::max(top, s.y);
            bottom = std::min(bottom, s.y);
            left = std::min(left, s.x);
            right = std::max(right, s.x);
        }
        EXPECT_LE(top, static_cast<float>(c.height) - 360 * scale + 0.5f);
        EXPECT_GE(bottom, 310 * scale - 0.5f);
        EXPECT_GE(left, -0.5f);
        EXPECT_LE(right, static_cast<float>(c.width) + 0.5f);
        // The narrowest view that fits: it touches the band on one side or the other.
        EXPECT_TRUE(std::abs(top - bottom - (static_cast<float>(c.height) - 670 * scale)) < 2 || std::abs(right - left - static_cast<float>(c.width)) < 2);
    }
    mt::Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace ui_test
