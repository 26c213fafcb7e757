// Tutorial hands: which hand shows after each merge, and where a hand sits on the board.
#include "../core/TestEngine.h"
#include "ScreensFixture.h"
#include "ui/HandAnimationManager.h"
#include "ui/HandTrail.h"

namespace ui_test {
namespace {

// The hand manager against the rules' events, raised by hand.
class HandIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = mt::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager = mt::GameObject::Create("Hands")->AddComponent<HandAnimationManager>();
        for (int i = 0; i < 5; ++i) {
            mt::GameObject* h = mt::GameObject::Create("hand " + std::to_string(i));
            h->SetActive(i == 0);
            manager->_hands.emplace_back(h);
        }
        manager->_wrongHand = Hidden("wrong");
        manager->_wrongHand1 = Hidden("wrong 1");
        // Cells that never wake: only their place is read.
        mt::GameObject* shelf = Hidden("cells");
        for (float z : {0.0f, 0.19f, 2.0f}) {
            mt::GameObject* o = mt::GameObject::Create("cell");
            o->transform().SetParent(&shelf->transform(), false);
            o->transform().SetLocalPosition({1, 0, z});
            cells.push_back(o->AddComponent<PlaceHolderProperties>());
        }
        engine.Step(mt::test::kFrame);  // the manager subscribes before its first frame
    }
    mt::GameObject* Hidden(const char* name) {
        mt::GameObject* o = mt::GameObject::Create(name);
        o->SetActive(false);
        return o;
    }
    // A merge whose path starts at the cell at local z.
    void Merge(bool wrong, float startZ) {
        PlaceHolderProperties* first = startZ == 0.19f ? cells[1] : startZ == 2.0f ? cells[2] : cells[0];
        PlaceHolderProperties* path[] = {first, cells[0]};
        game->SuccessfulMergeOccured.Invoke(wrong, PlaceHolderArray(path));
    }
    // Which hands are on: "h0".."h4", "w", "w1".
    std::string Showing() {
        std::string out;
        for (size_t i = 0; i < manager->_hands.size(); ++i)
            if (manager->_hands[i]->activeSelf()) out += "h" + std::to_string(i);
        if (manager->_wrongHand->activeSelf()) out += "w";
        if (manager->_wrongHand1->activeSelf()) out += "w1";
        return out;
    }

    mt::Engine engine;
    GameManager* game = nullptr;
    HandAnimationManager* manager = nullptr;
    std::vector<PlaceHolderProperties*> cells;
};

TEST_F(HandIndexTest, EachMergeShowsTheNextHandAndWrongMovesHaveTheirOwn) {
    struct Step {
        bool wrong;
        float startZ;
        const char* showing;
        int index;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"correct merges", {{false, 0, "h1", 2}, {false, 0, "h2", 3}, {false, 2, "h3", 4}}},
        {"a wrong merge uses up a hand", {{true, 0, "w", 2}, {false, 0, "h2", 3}}},
        {"the third hand's variant", {{false, 0, "h1", 2}, {false, 0.19f, "w1", 2}, {false, 2, "h2", 3}}},
        {"the variant only at index 2", {{false, 0.19f, "h1", 2}, {true, 0.19f, "w", 3}, {false, 0.19f, "h3", 4}}},
        {"past the last hand", {{false, 0, "h1", 2}, {false, 0, "h2", 3}, {false, 0, "h3", 4}, {false, 0, "h4", 5}, {false, 0, "", 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->index = 1;
        for (const Step& s : c.steps) {
            Merge(s.wrong, s.startZ);
            EXPECT_EQ(Showing(), s.showing);
            EXPECT_EQ(manager->index, s.index);
        }
    }
}

TEST_F(HandIndexTest, HandsGoAwayWhenThePlayerActsOrTheLevelEnds) {
    using Raise = void (*)(GameManager&);
    const std::pair<const char*, Raise> events[] = {
        {"right cell touched", [](GameManager& g) { g.RightPlaceHolderTouched.Invoke(); }},
        {"level won", [](GameManager& g) { g.SuccessfullyLevelFinished.Invoke(); }},
        {"level failed", [](GameManager& g) { g.LevelFailed.Invoke(true, 2); }},
    };
    for (const auto& [what, raise] : events) {
        SCOPED_TRACE(what);
        manager->_hands[0]->SetActive(true);
        manager->_wrongHand->SetActive(true);
        manager->_wrongHand1->SetActive(true);
        raise(*game);
        EXPECT_EQ(Showing(), "");
    }

    // With only one hand, the first touch hides it for the rest of the level.
    manager->isOnlyOneHand = true;
    manager->_hands[0]->SetActive(true);
    game->RightPlaceHolderTouched.Invoke();
    Merge(false, 0);
    Merge(true, 0);
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(manager->index, 1);
}

// The first level's hands in play: on the board's cells, going away at a touch, the next after
// the merge.
class HandsInPlayTest : public ScreensFixture {
protected:
    // Where a hand's fingertip should be: on top of the cell's ball.
    mt::Vector2 CellTopOnScreen(int r, int c) {
        return mt::Vector2(mt::Camera::main()->WorldToScreenPoint(Cell(r, c)->transform().position() + mt::Vector3(0, 0.5f, 0)));
    }
    mt::Vector2 Fingertip(const char* hand) {
        mt::Vector2 corners[4];
        auto* rt = Object(hand)->GetComponent<mt::RectTransform>();
        rt->GetScreenCorners(corners);
        // The pivot, where the fingertip is drawn, from the corners.
        return corners[0] + (corners[3] - corners[0]) * rt->pivot.x + (corners[1] - corners[0]) * rt->pivot.y;
    }
};

TEST_F(HandsInPlayTest, TheFirstLevelsHandFollowsThePathToDraw) {
    std::string level = kLevelPlain;
    level.insert(level.size() - 1, R"(, "tutorial": {"hands": [[[0, 0], [0, 1], [0, 2]], [[0, 2], [1, 2], [1, 1], [1, 0]]]})");
    for (const mt::Vector2 screen : {mt::Vector2(1080, 1920), mt::Vector2(1080, 2340), mt::Vector2(1536, 2048)}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        TearDown();
        SetUp();
        mt::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Start({level});
        ASSERT_TRUE(Active("Hand 0"));
        EXPECT_FALSE(Active("Hand 1"));
        auto* trail = Object("Hand 0")->GetComponent<HandTrail>();
        // Pressing on the first cell, then at the last one before lifting.
        Frames(static_cast<int>((0.2f + 0.1f) * 60));
        EXPECT_LT(glm::distance(Fingertip("Hand 0"), CellTopOnScreen(0, 0)), 1.0f);
        Frames(static_cast<int>((0.25f + 2 * trail->secondsPerStep + 0.1f) * 60));
        EXPECT_LT(glm::distance(Fingertip("Hand 0"), CellTopOnScreen(0, 2)), 1.0f);
        EXPECT_FALSE(Object("Hand 0")->GetComponent<mt::ui::Image>()->raycastTarget) << "presses go through to the cell";
    }

    Draw({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_FALSE(Active("Hand 0")) << "gone at the touch";
    for (int i = 0; i < 60 * 3 && !Active("Hand 1"); ++i) Frames(1);
    ASSERT_TRUE(Active("Hand 1")) << "the next one after the merge";
    EXPECT_EQ(game().CurrentId(), 2);
    Frames(static_cast<int>((0.2f + 0.3f) * 60));
    EXPECT_LT(glm::distance(Fingertip("Hand 1"), CellTopOnScreen(0, 2)), 1.0f);
}

}  // namespace
}  // namespace ui_test
