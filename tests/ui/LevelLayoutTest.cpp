// The level interface on the shapes of real screens: every picture, text and button of every
// screen and panel lies on the screen, and the buttons do not cover each other.
#include "ScreensFixture.h"
#include "platform/ui/Graphic.h"
#include "ui/LevelPlaces.h"

namespace ui_test {
namespace {

class LevelLayoutTest : public ScreensFixture {
protected:
    // Every drawn element under the interface canvas, with its screen bounds.
    void Collect(mt::Transform& t, std::vector<std::pair<std::string, mt::Rect>>& out) {
        if (!t.gameObject().activeInHierarchy()) return;
        if (auto* g = t.gameObject().GetComponent<mt::ui::Graphic>(); g && g->rectTransform()) {
            mt::Vector2 c[4];
            g->rectTransform()->GetScreenCorners(c);
            mt::Rect r{c[0], c[0]};
            for (const mt::Vector2& p : c) {
                r.min = glm::min(r.min, p);
                r.max = glm::max(r.max, p);
            }
            out.push_back({t.gameObject().name(), r});
        }
        for (mt::Transform* child : t.children()) Collect(*child, out);
    }
};

TEST_F(LevelLayoutTest, EveryScreenFitsTallWideAndTabletScreens) {
    const int screens[][2] = {{1080, 1920}, {1080, 2340}, {1536, 2048}, {720, 1280}, {844, 390}, {2048, 1536}};
    for (const auto& s : screens) {
        const std::string size = std::to_string(s[0]) + "x" + std::to_string(s[1]);
        SCOPED_TRACE(size);
        TearDown();
        SetUp();
        mt::Screen::SetSize(s[0], s[1]);
        Start({kLevelPlain});
        // Everything on at once, the skip button where it slides to.
        mt::Transform& root = Object("Interface")->transform();
        for (const char* path :
             {"Level Completed", "Play Frame/Level Failed", "Play Frame/Level Failed/Collect All", "Play Frame/Level Failed/Dead End"}) {
            mt::Transform* screen = root.Find(path);
            ASSERT_NE(screen, nullptr) << path;
            screen->gameObject().SetActive(true);
        }
        Object("Skip")->GetComponent<mt::RectTransform>()->anchoredPosition = LevelPlaces::Play::kSkipShown;
        Frames(1);
        std::vector<std::pair<std::string, mt::Rect>> drawn;
        Collect(Object("Interface")->transform(), drawn);
        ASSERT_GT(drawn.size(), 20u);
        for (const auto& [name, r] : drawn) {
            EXPECT_GE(r.min.x, -0.5f) << name;
            EXPECT_GE(r.min.y, -0.5f) << name;
            EXPECT_LE(r.max.x, static_cast<float>(s[0]) + 0.5f) << name;
            EXPECT_LE(r.max.y, static_cast<float>(s[1]) + 0.5f) << name;
        }
        // The feedback that pops up in play keeps clear of the top bar and the skip button.
        auto bounds = [&](const std::string& name) {
            for (const auto& [n, r] : drawn)
                if (n == name) return r;
            ADD_FAILURE() << name << " not drawn";
            return mt::Rect{};
        };
        auto apart = [](const mt::Rect& a, const mt::Rect& b) {
            return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
        };
        for (const char* popup : {"praise_great", "praise_awesome", "praise_perfect", "praise_amazing", "Cross", "Cross Text"})
            for (const char* fixed : {"Level Label", "Skip", "Sound"})
                EXPECT_TRUE(apart(bounds(popup), bounds(fixed))) << popup << " covers " << fixed;

        // In play only buttons take presses: the board may reach under the panels.
        std::vector<mt::Transform*> stack{root.Find("Play Frame/In Game")};
        while (!stack.empty()) {
            mt::Transform* t = stack.back();
            stack.pop_back();
            for (mt::Transform* child : t->children()) stack.push_back(child);
            const auto* g = t->gameObject().GetComponent<mt::ui::Graphic>();
            if (g && g->raycastTarget) {
                EXPECT_NE(t->gameObject().GetComponent<mt::ui::Button>(), nullptr) << t->gameObject().name();
            }
        }

        const char* buttons[] = {"Sound", "Skip", "Next", "Restart"};
        for (const char* a : buttons)
            for (const char* b : buttons) {
                if (std::string(a) >= b) continue;
                mt::Rect ra, rb;
                ASSERT_TRUE(mt::ui::Button::Find(a)->ScreenRect(ra));
                ASSERT_TRUE(mt::ui::Button::Find(b)->ScreenRect(rb));
                const bool apart = ra.max.x <= rb.min.x || rb.max.x <= ra.min.x || ra.max.y <= rb.min.y || rb.max.y <= ra.min.y;
                // Next and restart share a place on their two screens.
                if ((std::string(a) == "Next" && std::string(b) == "Restart")) continue;
                EXPECT_TRUE(apart) << a << " and " << b << " overlap";
            }
    }
}

}  // namespace
}  // namespace ui_test
