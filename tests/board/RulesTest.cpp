// The rules on real level scenes, driven through the calls a cell's pointer forwarding makes.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "board/AnimationManager.h"
#include "BoardFixture.h"

namespace board_test {
namespace {

// Group 1 merges right into group 2; merging it leftwards is a dead end.
const char* kRow = R"({"board": ["1 1 2 2"], "colors": ["#ff0000", "#00ff00"]})";
const char* kRowSlow = R"({"board": ["1 1 2 2"], "colors": ["#ff0000", "#00ff00"], "isInstantGameOver": false})";
// Three groups of three after the first merge.
const char* kThree = R"({"board": ["1 1 2", "3 3 2"], "colors": ["#ff0000", "#00ff00", "#0000ff"]})";
const char* kLong = R"({"board": ["1 1 1 1", "2 2 2 2"], "colors": ["#ff0000", "#00ff00"]})";

using Path = std::vector<std::pair<int, int>>;

class Rules : public BoardFixture {
protected:
    // Press, join every cell in order, lift, and wait for the merge to end.
    void Draw(const Path& cells) {
        Hold(true);
        Press(cells[0].first, cells[0].second);
        for (size_t i = 1; i < cells.size(); ++i) Enter(cells[i].first, cells[i].second);
    }
    void DrawAndMerge(const Path& cells) {
        Draw(cells);
        Hold(false);
        Frames(1);
        Seconds(static_cast<float>(cells.size()) * 0.5f + 0.1f);
    }
};

TEST_F(Rules, SetupMakesIdOneCurrentWithItsCount) {
    Load(kThree);
    EXPECT_EQ(game().CurrentId(), 1);
    EXPECT_EQ(game().RemainingCount(), 2);
    ASSERT_EQ(grid().GroupInformations().size(), 3u);
    EXPECT_EQ(grid().GroupInformations()[1].Count, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"NextIdUpdated(1,2)"}));
    EXPECT_TRUE(Cell(0, 0)->IsStartPlaceHolder());
    EXPECT_FALSE(Cell(0, 2)->IsStartPlaceHolder());
}

TEST_F(Rules, CompleteMergesWinTheLevel) {
    Load(kThree);
    DrawAndMerge({{0, 0}, {0, 1}});
    EXPECT_TRUE(Cell(0, 0)->IsOff());
    EXPECT_EQ(Cell(0, 1)->PlaceHolderId(), 2);
    EXPECT_EQ(Cell(0, 1)->Text(), "2");
    EXPECT_EQ(game().CurrentId(), 2);
    EXPECT_EQ(game().RemainingCount(), 3);  // two cells of id 2 and the merged cell
    DrawAndMerge({{0, 1}, {0, 2}, {1, 2}});
    EXPECT_EQ(game().CurrentId(), 3);
    DrawAndMerge({{1, 2}, {1, 1}, {1, 0}});
    EXPECT_TRUE(game().IsGameOver());
    EXPECT_EQ(events, (std::vector<std::string>{"NextIdUpdated(1,2)", "RightPlaceHolderTouched",
                                                "SuccessfulMergeOccured(false)", "NextIdUpdated(2,3)",
                                                "RightPlaceHolderTouched", "SuccessfulMergeOccured(false)",
                                                "NextIdUpdated(3,3)", "RightPlaceHolderTouched",
                                                "SuccessfullyLevelFinished"}));
    EXPECT_EQ(mergedPaths[1], (Path{{0, 1}, {0, 2}, {1, 2}}));
    EXPECT_FALSE(game().HasFailedOnceInThisLevel());
}

TEST_F(Rules, IncompleteGroupFailsAtTheEndOfItsMergeWithQuestionMarks) {
    Load(kThree);
    DrawAndMerge({{0, 0}, {0, 1}});
    events.clear();
    Draw({{0, 1}, {0, 2}});
    Hold(false);
    Frames(1);
    EXPECT_TRUE(game().IsMergeRunning());
    EXPECT_TRUE(events.size() == 1 && events[0] == "RightPlaceHolderTouched");
    Seconds(0.6f);
    EXPECT_EQ(events.back(), "LevelFailed(false,2)");
    EXPECT_TRUE(Cell(1, 2)->IsQuestionShown());
    EXPECT_FALSE(Cell(0, 0)->IsQuestionShown());
    EXPECT_TRUE(game().IsGameOver());
    // Input after the end changes nothing.
    Press(1, 0);
    EXPECT_FALSE(line().IsLineBeingDrawn());
}

TEST_F(Rules, LiftingBeforeAJoinClearsTheLine) {
    Load(kThree);
    Hold(true);
    Press(0, 0);
    EXPECT_TRUE(line().IsLineBeingDrawn());
    EXPECT_EQ(line().PointCount(), 2);
    Hold(false);
    Frames(1);
    EXPECT_FALSE(line().IsLineBeingDrawn());
    EXPECT_EQ(line().PointCount(), 0);
    EXPECT_EQ(events.back(), "LinesDestroyed");
    EXPECT_EQ(game().RemainingCount(), 2);
    EXPECT_FALSE(game().IsMergeRunning());
    // Sliding back onto the cell it started from does not start a path; a new press does.
    Hold(true);
    game().MouseOverPlaceHolder(Cell(0, 0));
    EXPECT_FALSE(line().IsLineBeingDrawn());
    game().MouseOverPlaceHolder(Cell(0, 1));
    EXPECT_TRUE(line().IsLineBeingDrawn());
    EXPECT_EQ(events.back(), "LinesDestroyed");  // a hover raises no RightPlaceHolderTouched
}

TEST_F(Rules, CuttingBackOneCellAtATime) {
    Load(kLong);
    Draw({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(game().RemainingCount(), 1);
    EXPECT_EQ(line().PointCount(), 4);
    Enter(0, 1);  // back into the previous cell: the last one leaves
    EXPECT_EQ(PathCells(), (Path{{0, 0}, {0, 1}}));
    EXPECT_EQ(game().RemainingCount(), 2);
    EXPECT_EQ(line().PointCount(), 3);
    EXPECT_EQ(line().PlaceHolderWhereLastLineEnded(), Cell(0, 1));
    EXPECT_EQ(line().PlaceHolderWhereCurrentLineStartedFrom(), Cell(0, 1));
    Enter(0, 0);  // back to the first: the path empties, drawing goes on from it
    EXPECT_TRUE(PathCells().empty());
    EXPECT_EQ(game().RemainingCount(), 4);
    EXPECT_EQ(line().PointCount(), 2);
    EXPECT_EQ(line().PlaceHolderWhereLastLineEnded(), nullptr);
    EXPECT_EQ(line().PlaceHolderWhereCurrentLineStartedFrom(), Cell(0, 0));
    EXPECT_TRUE(line().IsLineBeingDrawn());
    Enter(0, 1);  // and joins again as a first join
    EXPECT_EQ(PathCells(), (Path{{0, 0}, {0, 1}}));
    EXPECT_EQ(game().RemainingCount(), 2);
}

TEST_F(Rules, DeepCutBackAndReentryAreIgnored) {
    Load(kLong);
    Draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    EXPECT_EQ(game().RemainingCount(), 0);
    Enter(0, 0);
    Enter(0, 1);
    Enter(0, 3);
    EXPECT_EQ(PathCells(), (Path{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(game().RemainingCount(), 0);
}

TEST_F(Rules, CellsOutOfReachRaiseCanNotBeReached) {
    Load(kLong);
    Draw({{0, 0}, {0, 1}});
    Enter(0, 3);  // same id, two cells away
    EXPECT_EQ(events.back(), "CanNotBeReached");
    EXPECT_EQ(PathCells(), (Path{{0, 0}, {0, 1}}));
    events.clear();
    Enter(1, 1);  // a neighbour of another id: nothing
    Enter(1, 3);  // far, another id: nothing
    EXPECT_TRUE(events.empty());
}

TEST_F(Rules, PressOnAnotherIdOnlyPlaysItsReaction) {
    Load(kThree);
    Hold(true);
    Press(1, 0);
    EXPECT_FALSE(line().IsLineBeingDrawn());
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(Rules, EventsBeforeSetupFindNoCurrentId) {
    Load(kThree, 0);
    Hold(true);
    Press(0, 0);
    EXPECT_FALSE(line().IsLineBeingDrawn());
}

TEST_F(Rules, InstantDeadEndFailsWithTheMergedId) {
    Load(kRow);
    DrawAndMerge({{0, 1}, {0, 0}});
    EXPECT_EQ(events, (std::vector<std::string>{"NextIdUpdated(1,2)", "RightPlaceHolderTouched", "LevelFailed(true,1)"}));
    EXPECT_TRUE(game().IsGameOver());
}

TEST_F(Rules, LateDeadEndFailsAtTheNextLiftWithoutAJoin) {
    Load(kRowSlow);
    DrawAndMerge({{0, 1}, {0, 0}});
    EXPECT_EQ(events.back(), "NextIdUpdated(2,3)");
    EXPECT_EQ(events[events.size() - 2], "SuccessfulMergeOccured(true)");
    EXPECT_TRUE(game().IsDeadEndGameOver());
    EXPECT_FALSE(game().IsGameOver());
    Hold(true);
    Press(0, 2);
    Hold(false);
    Frames(1);
    EXPECT_EQ(events.back(), "LevelFailed(true,2)");
}

TEST_F(Rules, LateDeadEndStillMergesAJoinedPath) {
    Load(kRowSlow);
    DrawAndMerge({{0, 1}, {0, 0}});
    DrawAndMerge({{0, 2}, {0, 3}});  // incomplete: the merged cell is cut off
    EXPECT_EQ(events.back(), "LevelFailed(false,2)");
}

TEST_F(Rules, FailFlagSurvivesAReloadAndAWinClearsIt) {
    Load(kRow);
    DrawAndMerge({{0, 1}, {0, 0}});
    ASSERT_TRUE(game().IsGameOver());
    Reload();
    EXPECT_FALSE(game().IsGameOver());
    EXPECT_TRUE(game().HasFailedOnceInThisLevel());
    DrawAndMerge({{0, 0}, {0, 1}});
    DrawAndMerge({{0, 1}, {0, 2}, {0, 3}});
    EXPECT_EQ(events.back(), "SuccessfullyLevelFinished");
    EXPECT_FALSE(game().HasFailedOnceInThisLevel());
    game().SkipActionCalled();
    EXPECT_FALSE(GameManager::HasFailedOnce());
}

TEST_F(Rules, PressDuringAMergeStartsALineThatWaits) {
    Load(kThree);
    DrawAndMerge({{0, 0}, {0, 1}});
    Draw({{0, 1}, {0, 2}});
    Hold(false);
    Frames(1);
    ASSERT_TRUE(game().IsMergeRunning());
    events.clear();
    Hold(true);
    Press(1, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"RightPlaceHolderTouched"}));
    EXPECT_TRUE(line().IsLineBeingDrawn());
    Seconds(0.6f);
    EXPECT_EQ(events.back(), "LevelFailed(false,2)");
}

// Input while an incomplete group merges: a press may start a line that waits, but nothing the
// finger does then changes the path being merged or its count, and the level still fails.
TEST_F(Rules, InputDuringAMergeNeverChangesItsPath) {
    struct Case {
        const char* name;
        const char* level;
        Path before;  // merged first, completely
        Path merged;  // incomplete, lifted: the merge runs
        std::pair<int, int> press;
        std::pair<int, int> enter;
        const char* end;
    };
    const char* kOneId = R"({"board": ["1 1 1 1"], "colors": ["#ff0000"]})";
    const Case cases[] = {
        // A remaining cell joined to another: the count would reach 0 and win unmerged cells.
        {"join of remaining cells", kOneId, {}, {{0, 0}, {0, 1}}, {0, 2}, {0, 3}, "LevelFailed(false,1)"},
        // A path cell pressed and dragged on: it would join the path a second time.
        {"path cell dragged on", kThree, {{0, 0}, {0, 1}}, {{0, 1}, {0, 2}}, {0, 2}, {1, 2}, "LevelFailed(false,2)"},
        // Back over the path: the cut would raise the count of a merge already under way.
        {"cut back into the path", kLong, {}, {{0, 0}, {0, 1}, {0, 2}}, {0, 0}, {0, 1}, "LevelFailed(false,1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.level);
        if (!c.before.empty()) DrawAndMerge(c.before);
        const int groupSize = game().RemainingCount();
        Draw(c.merged);
        Hold(false);
        Frames(1);
        ASSERT_TRUE(game().IsMergeRunning());
        const int remaining = game().RemainingCount();
        const Path path = PathCells();
        Hold(true);
        Press(c.press.first, c.press.second);
        EXPECT_TRUE(line().IsLineBeingDrawn());
        EXPECT_EQ(events.back(), "RightPlaceHolderTouched");
        Enter(c.enter.first, c.enter.second);
        EXPECT_EQ(PathCells(), path);
        EXPECT_EQ(game().RemainingCount(), remaining);
        EXPECT_GE(game().RemainingCount(), 0);
        EXPECT_LE(game().RemainingCount(), groupSize);
        Seconds(2);
        EXPECT_EQ(events.back(), c.end);
        EXPECT_FALSE(std::count(events.begin(), events.end(), "SuccessfullyLevelFinished"));
        events.clear();
    }
}

// An empty pocket ("x") beside cells of id 1: it can neither start, join nor end a path.
TEST_F(Rules, OffCellsTakeNoPart) {
    const char* kPocket = R"({"board": ["x 1 1", "2 2 2"], "colors": ["#ff0000", "#00ff00"]})";
    Load(kPocket);
    ASSERT_TRUE(Cell(0, 0)->IsOff());
    // Pressed, or slid onto with the finger down: no line.
    Hold(true);
    Press(0, 0);
    game().MouseOverPlaceHolder(Cell(0, 0));
    EXPECT_FALSE(line().IsLineBeingDrawn());
    EXPECT_EQ(events, (std::vector<std::string>{"NextIdUpdated(1,2)"}));
    // Entered from a cell of id 1: no join, no count.
    Press(0, 1);
    Enter(0, 0);
    EXPECT_TRUE(PathCells().empty());
    EXPECT_EQ(game().RemainingCount(), 2);
    Enter(0, 2);
    EXPECT_EQ(PathCells(), (Path{{0, 1}, {0, 2}}));
    EXPECT_EQ(game().RemainingCount(), 0);
    Enter(0, 0);  // a third cell for a group of two
    EXPECT_EQ(PathCells(), (Path{{0, 1}, {0, 2}}));
    Hold(false);
    Frames(1);
    Seconds(1.5f);
    EXPECT_EQ(game().CurrentId(), 2);
    EXPECT_EQ(events.back(), "NextIdUpdated(2,4)");
}

// The same through the real pointer on a level with pockets: a drag that starts on
// the "x" beside id 1 only starts the line once it reaches that cell, as any slide does.
TEST_F(Rules, DragFromAnOffCellOfTheShippedLevelLeavesItOut) {
    std::ifstream in(std::string(MT_SOURCE_DIR) + "/tests/fixtures/levels/pockets.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Load(text);
    ASSERT_TRUE(Cell(0, 1)->IsOff());
    Slide({{0, 1}, {0, 2}});
    EXPECT_TRUE(PathCells().empty());
    EXPECT_EQ(game().RemainingCount(), 2);
    Lift();
    EXPECT_EQ(events.back(), "LinesDestroyed");
    Slide({{1, 1}, {1, 2}, {0, 2}, {0, 1}});
    EXPECT_EQ(PathCells(), (Path{{1, 2}, {0, 2}}));
    Lift();
    Seconds(2);
    EXPECT_EQ(game().CurrentId(), 2);
    EXPECT_EQ(Cell(0, 1)->PlaceHolderId(), Cell(1, 1)->PlaceHolderId());  // the pockets stay as they were
    EXPECT_FALSE(game().IsGameOver());
}

// On the widest board the reader accepts, the line's free end still follows the finger to the
// far corner; one column more is refused for being out of reach.
TEST_F(Rules, FreeEndReachesTheFarCornerOfTheWidestBoard) {
    const auto board = [](int cols) {
        std::string top = "1 1", bottom = "2 2";
        for (int c = 2; c < cols; ++c) top += " 2", bottom += " 2";
        return R"({"board": [")" + top + R"(", ")" + bottom + R"("], "colors": ["#ff0000", "#00ff00"]})";
    };
    int widest = 2;
    for (int cols = 3; cols <= LevelFile::kMaxColumns; ++cols) {
        LevelData probe;
        std::string error;
        if (!LevelFile::Parse(board(cols), "wide.json", probe, error)) {
            EXPECT_NE(error.find("the pointer reaches"), std::string::npos) << error;
            break;
        }
        widest = cols;
    }
    ASSERT_GT(widest, 20);
    Load(board(widest));
    PointerTo(0, 0, true);
    ASSERT_TRUE(line().IsLineBeingDrawn());
    const mt::Vector3 corner = Cell(0, widest - 1)->transform().position();
    mt::Input::SetPointer(ScreenOf(corner), true);
    Frames(1);
    const mt::Vector3 end = line().Point(line().PointCount() - 1);
    EXPECT_NEAR(end.x, corner.x, 0.05f);
    EXPECT_NEAR(end.z, corner.z, 0.05f);
}

TEST_F(Rules, MergeSlidesEachBallIntoTheNextCell) {
    Load(kLong);
    Draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    Hold(false);
    Frames(1);
    const mt::Vector3 target = Cell(0, 1)->Holder()->position();
    Seconds(0.25f);
    EXPECT_FALSE(Cell(0, 0)->IsOff());
    const mt::Vector3 halfway = Cell(0, 0)->Holder()->position();
    EXPECT_GT(halfway.x, Cell(0, 0)->transform().position().x);
    EXPECT_LT(halfway.x, target.x);
    Seconds(0.3f);
    EXPECT_TRUE(Cell(0, 0)->IsOff());
    EXPECT_FALSE(Cell(0, 1)->IsOff());
    Seconds(1.1f);
    EXPECT_TRUE(Cell(0, 2)->IsOff());
    EXPECT_EQ(Cell(0, 3)->PlaceHolderId(), 2);
    EXPECT_FALSE(game().IsMergeRunning());
    EXPECT_TRUE(line().Path().empty());
}

// Two cells whose centres lie exactly at the threshold are not neighbours; slightly closer are.
TEST_F(Rules, NeighbourThresholdIsStrict) {
    struct Case {
        float spacing;
        bool joins;
    };
    for (const Case c : {Case{2.504163f, false}, Case{2.5f, true}}) {
        SCOPED_TRACE(c.spacing);
        TearDown();
        SetUp();
        LevelData data;
        data.rows = 1;
        data.cols = 2;
        data.spacing = c.spacing;
        data.colors = {{1, 0, 0, 1}};
        data.cells = {{0, 0, 1, false, ""}, {0, 1, 1, false, ""}};
        level = data;
        recordEvents = false;  // only the one event below
        Open();
        game().CanNotBeReached.Add([this] { events.push_back("CanNotBeReached"); });
        events.clear();
        Hold(true);
        Press(0, 0);
        Enter(0, 1);
        EXPECT_EQ(line().Path().size(), c.joins ? 2u : 0u);
        EXPECT_EQ(events.size(), c.joins ? 0u : 1u);
        EXPECT_EQ(Cell(0, 0)->CheckIfAnyNeighbourHasSameId(), c.joins);
    }
}

}  // namespace
}  // namespace board_test
