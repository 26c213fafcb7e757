// The level editor: the board's rules of a tap (the next id, a hole, off) and a drag (paint),
// resizing that keeps what was there, the verdict in the solver's terms, and, played as a
// finger would, editing, the stored board, Play, a win and the way back to the editor.
#include "../ui/ScreensFixture.h"
#include "content/CustomLevel.h"
#include "content/EditorBoard.h"
#include "content/LevelCode.h"
#include "content/LevelEditor.h"
#include "level/ScreenName.h"
#include "platform/storage/Preferences.h"
#include "puzzle/LevelBoard.h"
#include "puzzle/LevelSolver.h"

namespace ui_test {
namespace {

EditorBoard Board(const std::vector<std::vector<int>>& places) {
    EditorBoard b;
    b.Resize(static_cast<int>(places.size()), static_cast<int>(places[0].size()));
    for (size_t r = 0; r < places.size(); ++r)
        for (size_t c = 0; c < places[r].size(); ++c) b.Set(static_cast<int>(r), static_cast<int>(c), places[r][c]);
    return b;
}

TEST(EditorBoard, TapOrderResizeCodeAndVerdict) {
    // A tap goes 1, 2, ... 12, a hole, off, and 1 again.
    int v = 1;
    for (int taps = 0; taps < 13; ++taps) v = EditorBoard::Next(v);
    EXPECT_EQ(v, EditorBoard::kOff);
    EXPECT_EQ(EditorBoard::Next(12), EditorBoard::kHole);
    EXPECT_EQ(EditorBoard::Next(EditorBoard::kOff), 1);

    // Shrunk and grown back, the board is what it was; sizes stay within 2 to 7.
    EditorBoard b;
    const std::string starter = b.Code();
    b.Resize(2, 9);
    EXPECT_EQ(b.cols, 7);
    b.Resize(1, 4);
    EXPECT_EQ(b.rows, 2);
    b.Resize(4, 4);
    EXPECT_EQ(b.Code(), starter);

    // Its code reads back to the same board, models and switches included.
    b.diagonal = b.dice = b.largeNumbers = true;
    b.models[3] = "TweenCow";
    LevelData level;
    std::string error;
    ASSERT_TRUE(LevelCode::Decode(b.Code(), level, error)) << error;
    EditorBoard back;
    ASSERT_TRUE(EditorBoard::FromLevel(level, back, error)) << error;
    EXPECT_EQ(back.Code(), b.Code());
    EXPECT_EQ(back.models[3], "TweenCow");

    const struct {
        std::vector<std::vector<int>> places;
        const char* summary;
    } cases[] = {
        {{{1, 1, 2}, {3, 2, 2}}, "Winnable"},
        {{{1, 2}, {1, 2}}, "Winnable"},
        {{{1, 3}, {1, 3}}, "Not playable: id 2 is missing (ids must run from 1 to 3 without gaps)"},
        {{{1, 2}, {2, 2}}, "Not playable: id 1 needs at least two cells"},
        {{{1, 2, 1}, {2, 2, 2}}, "Not winnable: the 1s cannot all be joined in one path"},
        {{{1, 1, 0}, {-1, 0, 2}}, "Not winnable: every path through the 1s ends with no 2 beside it (a dead end)"},
    };
    for (const auto& c : cases) {
        const EditorBoard::Verdict verdict = Board(c.places).Judge();
        EXPECT_EQ(verdict.summary, c.summary);
        EXPECT_EQ(verdict.winnable, std::string(c.summary) == "Winnable");
    }
    const EditorBoard::Verdict starterVerdict = EditorBoard().Judge();
    EXPECT_EQ(starterVerdict.rating, "Rating: medium (1.0)");
    EXPECT_EQ(starterVerdict.firstPaths, "Winning first paths: 1 of 2");
    // Too far from a board it can take: refused with the reason.
    LevelData wide;
    wide.rows = 3;
    wide.cols = 8;
    EXPECT_FALSE(EditorBoard::FromLevel(wide, back, error));
    EXPECT_EQ(error, "the editor takes boards of 2 to 7 rows and columns, this one is 3 x 8");
}

class LevelEditorTest : public ScreensFixture {
protected:
    void OpenEditor() {
        Start({kLevelPlain});
        LevelEditor::Open();
        Seconds(0.3f);
        ASSERT_NE(LevelEditor::Instance(), nullptr);
    }
    mt::Vector2 Place(int row, int col) {
        for (const LevelEditor::Place& p : LevelEditor::Instance()->Places())
            if (p.row == row && p.col == col) return {p.x, p.y};
        ADD_FAILURE() << "no place " << row << "," << col;
        return {};
    }
    // A finger down on the first place, through the others, and up.
    void Finger(const std::vector<std::pair<int, int>>& places) {
        mt::Input::SetPointer(Place(places[0].first, places[0].second), true);
        Frames(1);
        for (size_t i = 1; i < places.size(); ++i) {
            const mt::Vector2 a = Place(places[i - 1].first, places[i - 1].second);
            const mt::Vector2 b = Place(places[i].first, places[i].second);
            for (int f = 1; f <= 6; ++f) {
                mt::Input::SetPointer(a + (b - a) * (static_cast<float>(f) / 6.0f), true);
                Frames(1);
            }
        }
        mt::Input::SetPointer(mt::Vector2(mt::Input::mousePosition()), false);
        Frames(1);
    }
    static EditorBoard& Edited() { return LevelEditor::Board(); }
    static const EditorBoard::Verdict& Verdict() { return LevelEditor::Instance()->verdict(); }
};

TEST_F(LevelEditorTest, TapsDragsButtonsStoredBoardPlayAndBack) {
    OpenEditor();
    EXPECT_EQ(ScreenName::Current(), "editor");
    EXPECT_TRUE(Verdict().winnable);
    EXPECT_EQ(LevelEditor::Instance()->Places().size(), 16u);

    Finger({{0, 0}});  // a tap: the next id
    EXPECT_EQ(Edited().At(0, 0), 2);
    EXPECT_EQ(Verdict().summary, "Not playable: id 1 needs at least two cells");
    Finger({{0, 1}, {0, 0}});  // a drag paints with the id it started on; the start stays
    EXPECT_EQ(Edited().At(0, 0), 1);
    EXPECT_EQ(Edited().At(0, 1), 1);
    EXPECT_TRUE(Verdict().winnable);
    Finger({{3, 0}, {3, 1}, {3, 2}});  // painting over its own id changes nothing
    EXPECT_EQ(Edited().At(3, 2), 5);

    ASSERT_TRUE(Tap("edit-rows-more"));
    EXPECT_EQ(Edited().rows, 5);
    EXPECT_EQ(LevelEditor::Instance()->Places().size(), 20u);
    ASSERT_TRUE(Tap("edit-rows-less"));
    EXPECT_TRUE(Verdict().winnable);
    ASSERT_TRUE(Tap("edit-style"));
    EXPECT_TRUE(Edited().dice);
    ASSERT_TRUE(Tap("edit-id-more"));
    EXPECT_EQ(LevelEditor::Instance()->selectedId(), 2);
    ASSERT_TRUE(Tap("model-none"));
    EXPECT_EQ(Edited().models[2], "");
    ASSERT_TRUE(Tap("edit-models-on"));
    EXPECT_EQ(mt::ui::Button::Find("model-none"), nullptr) << "the next page of models";

    // Every change is stored at once; a fresh start of the app reads the same board back.
    const std::string code = Edited().Code();
    EXPECT_EQ(mt::Preferences::GetString(EditorBoard::kStoredKey), code);
    LevelEditor::Forget();
    EXPECT_EQ(Edited().Code(), code);
    EXPECT_TRUE(Edited().dice);

    // Play: the board in the custom slot, won along the solver's line, then "next" comes back.
    ASSERT_TRUE(Tap("edit-share"));
    EXPECT_EQ(LevelEditor::Instance()->link(), "#level=" + code);
    ASSERT_TRUE(Tap("edit-play"));
    Seconds(0.5f);
    EXPECT_EQ(engine->scenes().GetActiveScene().name(), CustomLevel::kSceneName);
    LevelBoard board;
    board.rows = board.cols = 4;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) board.cells.push_back(Edited().At(r, c));
    LevelSolver solver(board);
    std::string error;
    ASSERT_TRUE(solver.Analyse(error)) << error;
    for (const std::vector<int>& path : solver.WinningLine()) {
        std::vector<std::pair<int, int>> cells;
        for (int i : path) cells.emplace_back(i / 4, i % 4);
        Draw(cells, MergeTime(static_cast<int>(cells.size())));
    }
    Seconds(1.5f);
    ASSERT_TRUE(Tap("next"));
    Seconds(0.5f);
    EXPECT_EQ(engine->scenes().GetActiveScene().name(), LevelEditor::kSceneName);
    EXPECT_EQ(Edited().Code(), code);
}

}  // namespace
}  // namespace ui_test
