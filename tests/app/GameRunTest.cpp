// The shipped game as a player runs it: booted through the App and the headless driver, every
// level of the build won in order by its script (tests/sim), then "next" after the last level.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "board/GameManager.h"
#include "content/BoardCell.h"
#include "content/GameScenes.h"
#include "content/LevelFile.h"
#include "level/LevelController.h"
#include "platform/app/App.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/MemoryOutbox.h"
#include "platform/device/SocialClient.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

namespace {

using nlohmann::json;

// Exceptions are turned off, so malformed text or a file that did not open gives a discarded
// value, for which is_object() is false. Check that before reading fields.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// Plays a booted app as a player would: Play turns script lines into pointer and clock calls on
// the driver, and Tap presses a named button. It holds the app by reference, so the app must
// outlive it.
class GameRun {
public:
    explicit GameRun(mt::App& app) : _app(app), _driver(app) {}

    mt::HeadlessDriver& driver() { return _driver; }
    mt::Scene& active() { return _app.engine().scenes().GetActiveScene(); }

    // The sim's script commands that move the pointer and the clock (docs/sim.md).
    void Play(const std::string& scriptPath) {
        std::ifstream in(scriptPath);
        ASSERT_TRUE(in) << scriptPath;
        for (std::string line; std::getline(in, line);) {
            const json cmd = json::parse(line, nullptr, false);
            // Blank or malformed lines are skipped without a failure, and unknown keys have no
            // effect. A mistyped command shows up only in how the level then turns out.
            if (!cmd.is_object() || cmd.empty()) continue;
            SCOPED_TRACE(line);
            // The commands are tested one after another, not as alternatives, so one line may hold
            // several. They run in the order of these checks, not as written: {"press": [0, 0],
            // "wait": 1} waits first and presses after.
            if (cmd.contains("wait")) _driver.RunFor(cmd["wait"].get<float>());
            if (cmd.contains("frames")) _driver.Step(cmd["frames"].get<int>());
            if (cmd.contains("release")) {
                _driver.PointerUp();
                _driver.Step();
            }
            if (cmd.contains("drag")) Drag(cmd["drag"]);
            if (cmd.contains("press")) {
                const mt::Vector2 at = Centre(cmd["press"]);
                _driver.SetPointer(at, false);
                _driver.Step();
                _driver.PointerDown(at);
                _driver.Step();
            }
            // The button state is left alone, so a move after a press drags, in a single frame
            // instead of the 8 per cell that Drag takes.
            if (cmd.contains("move")) {
                _driver.PointerMove(Centre(cmd["move"]));
                _driver.Step();
            }
        }
    }

    // Down and up on the button's centre, through the interface's hit test.
    bool Tap(const std::string& name) {
        mt::ui::Button* b = mt::ui::Button::Find(name);
        mt::Rect r;
        if (!b || !b->IsOnScreen() || !b->ScreenRect(r)) return false;
        _driver.PointerDown(r.center());
        _driver.Step();
        _driver.PointerUp();
        _driver.Step();
        return true;
    }

private:
    // Uses the main camera as it is now, so the level must already be open. A cell that is not on
    // the board fails the test without stopping it and yields (0, 0), which the caller goes on to
    // use.
    mt::Vector2 Centre(const json& cell) {
        const BoardCell* place = BoardCell::At(cell[0].get<int>(), cell[1].get<int>());
        EXPECT_TRUE(place) << cell;
        if (!place) return {0, 0};
        return mt::Vector2(mt::Camera::main()->WorldToScreenPoint(place->transform().position()));
    }
    // As the sim drags: to the first cell and down unless already held there, then 8 frames
    // per step.
    void Drag(const json& cells) {
        // All points are worked out before the first frame runs, so the path keeps to where the
        // cells stood then. The list needs at least one cell, because points[0] is read
        // unconditionally.
        std::vector<mt::Vector2> points;
        for (const json& c : cells) points.push_back(Centre(c));
        if (!_driver.pointerDown() || _driver.pointerPosition() != points[0]) {
            _driver.SetPointer(points[0], _driver.pointerDown());
            _driver.Step();
            _driver.PointerDown(points[0]);
            _driver.Step();
        }
        for (size_t i = 1; i < points.size(); ++i)
            for (int f = 1; f <= 8; ++f) {
                // Each position is computed from the two end points, so rounding does not build
                // up: from x 100 to 180, f = 1 gives 110, f = 4 gives 140 and f = 8 gives 180.
                _driver.PointerMove(points[i - 1] + (points[i] - points[i - 1]) * (static_cast<float>(f) / 8.0f));
                _driver.Step();
            }
    }

    mt::App& _app;
    mt::HeadlessDriver _driver;
};

TEST(GameRunTest, EveryLevelWonInOrderThenNextAfterTheLastOpensTheLevelToRepeatFrom) {
    const std::string data = MT_DEFAULT_DATA_DIR;
    const json build = ReadJson(data + "/build.json");
    ASSERT_TRUE(build.is_object());
    const std::vector<std::string> scenes = build["scenes"];
    const int repeatFrom = build.value("LevelToRepeatFrom", 1);
    ASSERT_GT(repeatFrom, 1) << "a wrap to level 1 would not tell the field was read";

    mt::AppSettings settings;
    settings.assetsDir = data;
    mt::App app(settings);
    GameRun run(app);
    ASSERT_TRUE(app.Boot(GameScenes::Shipped()));
    for (size_t level = 1; level < scenes.size(); ++level) {
        SCOPED_TRACE(scenes[level]);
        // No frame runs between Boot and the first script, so that script's own commands have to
        // carry the run into level 1.
        run.Play(std::string(MT_SOURCE_DIR) + "/tests/sim/" + scenes[level] + ".jsonl");
        ASSERT_EQ(run.active().buildIndex(), static_cast<int>(level));
        // The end of the game alone does not tell a win from a loss; the "Level Completed" object,
        // checked a second later, does.
        ASSERT_TRUE(GameManager::Instance() && GameManager::Instance()->IsGameOver());
        const mt::GameObject* won = mt::GameObject::Find("Level Completed");
        run.driver().RunFor(1.0f);
        ASSERT_TRUE(won && won->activeInHierarchy()) << "the level was not won";
        EXPECT_EQ(LevelController::Instance().GetCurrentLevelNumber(), static_cast<int>(level));
        ASSERT_TRUE(run.Tap("Next"));
        run.driver().RunFor(0.5f);
    }
    EXPECT_EQ(run.active().buildIndex(), repeatFrom);
    EXPECT_EQ(run.active().name(), scenes[static_cast<size_t>(repeatFrom)]);
    // The shown number keeps rising past the wrap.
    EXPECT_EQ(LevelController::Instance().GetCurrentLevelNumber(), static_cast<int>(scenes.size()));
}

// The social SDK hears the app start once and each return from the background once, however
// many level scenes open in between.
TEST(GameRunTest, OneAppActivationPerStartAndPerResume) {
    std::vector<GameScenes::NamedLevel> levels;
    for (int i = 1; i <= 5; ++i) {
        LevelData level;
        std::string error;
        ASSERT_TRUE(LevelFile::Parse(R"({"board": ["1 1 2 2"], "colors": ["#f25c54", "#f7b267"]})", "level.json", level, error));
        levels.emplace_back("level" + std::to_string(i), std::move(level));
    }
    mt::AppSettings settings;
    settings.assetsDir = MT_DEFAULT_DATA_DIR;
    mt::App app(settings);
    GameRun run(app);
    ASSERT_TRUE(app.Boot(GameScenes::WithLevels(std::move(levels))));
    run.driver().RunFor(1.5f);
    // Four moves on from level 1 reach level 5, so five levels have opened before the pause.
    for (int next = 0; next < 4; ++next) {
        LevelController::Instance().LoadNextLevel();
        run.driver().RunFor(0.5f);
    }
    EXPECT_EQ(run.active().buildIndex(), 5);
    run.driver().SetPaused(true);
    run.driver().Step();
    run.driver().SetPaused(false);
    run.driver().Step();
    const auto* social = dynamic_cast<const mt::MemoryOutbox*>(&mt::SocialClient::outbox());
    ASSERT_TRUE(social);
    int activations = 0;
    // The comparison adds 1 or 0, and a line without an event counts as 0 through the default.
    for (const std::string& line : social->lines) activations += json::parse(line).value("event", "") == "activate_app";
    EXPECT_EQ(activations, 2);
}

}  // namespace
