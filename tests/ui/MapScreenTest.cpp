// The map on the shapes of real screens, and what its buttons do: every tile on the screen and
// apart from its neighbours, a finger wide on the smallest phones, the last level reachable by
// scrolling, the settings' buttons on screen; a locked tile says so; the vibration switch
// silences the board's pulses.
#include "ScreensFixture.h"
#include "level/PlayerProgress.h"
#include "level/ScreenName.h"
#include "platform/device/Haptics.h"
#include "platform/storage/Preferences.h"
#include "ui/MapScreen.h"

namespace ui_test {
namespace {

// The fit test's shapes; the last four are phone and tablet screens in CSS pixels.
const int kScreens[][2] = {{1080, 1920}, {1170, 2532}, {960, 1704}, {1920, 1080}, {1536, 2048}, {2048, 1536},
                           {2532, 1170}, {390, 844},   {844, 390},  {320, 568},   {768, 1024}};
constexpr int kLevels = 60;

class MapScreenTest : public ScreensFixture {
protected:
    // The map over a build of sixty levels, the stored level set after the boot opened level 1.
    void OpenMap(int stored = 1) {
        std::vector<std::string> levels(kLevels, kLevelPlain);
        Start(levels);
        mt::Preferences::SetInt(LevelController::_levelNumberPrefStringNonModulas, stored);
        LevelController::Instance().OpenMap();
        Frames(3);
        ASSERT_EQ(ScreenName::Current(), "map");
    }
    static bool Rect(const std::string& name, mt::Rect& r) {
        const mt::ui::Button* b = mt::ui::Button::Find(name);
        return b && b->IsOnScreen() && b->ScreenRect(r);
    }
    static bool Inside(const mt::Rect& r, int w, int h) {
        return r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= static_cast<float>(w) + 0.5f &&
               r.max.y <= static_cast<float>(h) + 0.5f;
    }
    MapScreen& map() { return *mt::GameObject::Find("Interface")->GetComponent<MapScreen>(); }
};

TEST_F(MapScreenTest, FitsEveryScreenShape) {
    OpenMap();
    for (const auto& s : kScreens) {
        const int w = s[0], h = s[1];
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        mt::Screen::SetSize(w, h);
        Frames(2);
        const bool cssSized = w <= 844 && h <= 1024;
        int shown = 0;
        mt::Rect previous{};
        for (int level = 1; level <= kLevels; ++level) {
            mt::Rect r;
            if (!Rect("level-" + std::to_string(level), r)) continue;
            ++shown;
            EXPECT_GE(r.min.x, 0) << level;
            EXPECT_LE(r.max.x, static_cast<float>(w)) << level;
            if (cssSized) {
                EXPECT_GE(r.size().x, 44.0f) << level;
            }
            // Tiles in a row stand apart.
            if (level > 1 && std::abs(r.center().y - previous.center().y) < 1) {
                EXPECT_GT(r.min.x, previous.max.x) << level;
            }
            previous = r;
        }
        EXPECT_GE(shown, 10);
        EXPECT_LE(map().columns() == 10 ? 1 : 0, w > h ? 1 : 0) << "ten a row only on a wide screen";
        mt::Rect gear;
        ASSERT_TRUE(Rect("settings", gear));
        EXPECT_TRUE(Inside(gear, w, h));
        if (cssSized) {
            EXPECT_GE(gear.size().x, 44.0f);
        }

        // Scrolled to its end, the last level stands wholly on the screen.
        mt::GameObject* list = mt::GameObject::Find("List");
        auto* scroll = list->GetComponent<mt::ui::ScrollRect>();
        scroll->SetPosition(scroll->range());
        Frames(1);
        mt::Rect last;
        ASSERT_TRUE(Rect("level-" + std::to_string(kLevels), last));
        EXPECT_TRUE(Inside(last, w, h));
        scroll->SetPosition(0);

        // The settings and the reset's question: every button on the screen.
        ASSERT_TRUE(Tap("settings"));
        auto expectReachable = [&](const char* name) {
            mt::Rect r;
            EXPECT_TRUE(Rect(name, r) && Inside(r, w, h)) << name;
            if (cssSized) {
                EXPECT_GE(std::min(r.size().x, r.size().y), 44.0f) << name;
            }
        };
        for (const char* name : {"back", "sound", "music", "vibration", "reset"}) expectReachable(name);
        ASSERT_TRUE(Tap("reset"));
        for (const char* name : {"reset-yes", "reset-no"}) expectReachable(name);
        ASSERT_TRUE(Tap("reset-no"));
        ASSERT_TRUE(Tap("back"));
        EXPECT_EQ(ScreenName::Current(), "map");
    }
}

// The map opens at the stored level, and a turn of the screen keeps it in the middle of the list.
TEST_F(MapScreenTest, OpensAtTheStoredLevelAndKeepsItInViewThroughATurn) {
    OpenMap(45);
    for (const auto& s : {kScreens[0], kScreens[6], kScreens[9], kScreens[0]}) {
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        mt::Screen::SetSize(s[0], s[1]);
        Frames(2);
        mt::Rect r;
        ASSERT_TRUE(Rect("level-45", r));
        EXPECT_NEAR(r.center().y, static_cast<float>(s[1]) * 0.45f, static_cast<float>(s[1]) * 0.15f);
        EXPECT_FALSE(Rect("level-2", r));
    }
}

TEST_F(MapScreenTest, ALockedTileSaysSoAndTheOpenOnesPlay) {
    OpenMap(3);
    PlayerProgress::Reach(4);
    map().Refresh();
    EXPECT_FALSE(Active("locked"));
    ASSERT_TRUE(Tap("level-7"));
    EXPECT_TRUE(Active("locked"));
    EXPECT_EQ(ScreenName::Current(), "map");
    const std::string words = Object("locked")->transform().GetChild(0)->gameObject().GetComponent<mt::ui::Text>()->text;
    EXPECT_EQ(words, "Level 7 is locked\nPlay on from level 4 to open it");
    Seconds(3);
    EXPECT_FALSE(Active("locked")) << "the note goes after a moment";
    ASSERT_TRUE(Tap("level-4"));
    Frames(2);
    EXPECT_EQ(ActiveIndex(), 4);
    EXPECT_EQ(ScreenName::Current(), "level");
    EXPECT_EQ(LevelController::Instance().ReplayedLevel(), 4);
}

TEST_F(MapScreenTest, VibrationOffSilencesTheBoardAndIsKeptByAReset) {
    OpenMap();
    ASSERT_TRUE(Tap("settings"));
    EXPECT_EQ(ScreenName::Current(), "settings");
    ASSERT_TRUE(Tap("vibration"));
    EXPECT_FALSE(PlayerProgress::VibrationOn());
    ASSERT_TRUE(Tap("reset"));
    ASSERT_TRUE(Tap("reset-yes"));
    EXPECT_FALSE(PlayerProgress::VibrationOn());
    EXPECT_EQ(ScreenName::Current(), "map");
    int pulses = 0;
    const mt::EventHandle listening = mt::Haptics::played().Add([&pulses](mt::HapticImpact) { ++pulses; });
    ASSERT_TRUE(Tap("level-1"));
    Frames(3);
    ASSERT_EQ(ActiveIndex(), 1);
    Draw({{0, 0}, {0, 1}, {0, 2}}, MergeTime(3));
    EXPECT_EQ(game().CurrentId(), 2);
    EXPECT_EQ(pulses, 0);
    mt::Haptics::played().Remove(listening);
}

}  // namespace
}  // namespace ui_test
