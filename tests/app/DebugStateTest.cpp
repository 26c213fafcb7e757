// The page's read-out of the game: positions a test can touch, and what the board and the
// screens are doing.
#include <nlohmann/json.hpp>

#include "../ui/ScreensFixture.h"
#include "app/DebugState.h"

namespace ui_test {
namespace {

using nlohmann::json;

class DebugStateTest : public ScreensFixture {
protected:
    json State() {
        json s = json::parse(DebugState::Json(), nullptr, false);
        EXPECT_FALSE(s.is_discarded());
        return s;
    }
    // A press and release at a point given with a top-left origin, as the page's tests give it.
    void TapAt(double x, double y) {
        const mt::Vector2 p{static_cast<float>(x), static_cast<float>(1920.0 - y)};
        mt::Input::SetPointer(p, true);
        Frames(1);
        mt::Input::SetPointer(p, false);
        Frames(1);
    }
    static const json* Button(const json& s, const std::string& name) {
        for (const json& b : s["buttons"])
            if (b["name"] == name) return &b;
        return nullptr;
    }
};

TEST_F(DebugStateTest, CellsAndButtonsAreWhereTheyAreDrawnWithATopLeftOrigin) {
    Start({kLevelPlain, kLevelPlain});
    json s = State();
    EXPECT_EQ(s["scene"]["index"], 1);
    EXPECT_EQ(s["screenSize"], json::array({1080, 1920}));
    EXPECT_EQ(s["screen"], "level");
    EXPECT_EQ(s["currentId"], 1);
    ASSERT_EQ(s["cells"].size(), 6u);
    for (const json& c : s["cells"]) {
        const mt::Vector2 drawn = CellOnScreen(c[0], c[1]);
        EXPECT_NEAR(c[4].get<double>(), drawn.x, 0.1) << c;
        EXPECT_NEAR(c[5].get<double>(), 1920.0 - drawn.y, 0.1) << c;
    }
    EXPECT_EQ(s["screens"], json::array({"In Game"}));
    EXPECT_NE(std::find(s["texts"].begin(), s["texts"].end(), "Level 1"), s["texts"].end()) << s["texts"];

    // The sound button's rectangle, tapped at its centre, flips the switch.
    const json* sound = Button(s, "Sound");
    ASSERT_TRUE(sound) << s["buttons"];
    EXPECT_TRUE(s["sound"].get<bool>());
    TapAt((*sound)["x"].get<double>() + (*sound)["w"].get<double>() / 2, (*sound)["y"].get<double>() + (*sound)["h"].get<double>() / 2);
    EXPECT_FALSE(State()["sound"].get<bool>());
}

TEST_F(DebugStateTest, ThePathWhileDrawingAndTheScreenAfterAFailure) {
    Start({kLevelPlain, kLevelPlain});
    mt::Input::SetPointer(CellOnScreen(0, 0), true);
    Frames(1);
    mt::Input::SetPointer(CellOnScreen(0, 1), true);
    Frames(2);
    json s = State();
    EXPECT_TRUE(s["drawing"].get<bool>());
    EXPECT_EQ(s["path"], json::parse("[[0, 0], [0, 1]]"));

    mt::Input::SetPointer(CellOnScreen(0, 1), false);  // (0,2) left out
    Frames(1);
    Seconds(MergeTime(2));
    s = State();
    EXPECT_TRUE(s["gameOver"].get<bool>());
    EXPECT_EQ(s["screens"], json::array({"Level Failed"}));
    EXPECT_TRUE(Button(s, "Restart"));
    EXPECT_FALSE(Button(s, "Next")) << "only what is on the screen is listed";
}

}  // namespace
}  // namespace ui_test
