// The board through the real pointer: colliders, picking, hover messages and the per-frame ray.
#include "BoardFixture.h"

namespace board_test {
namespace {

using Path = std::vector<std::pair<int, int>>;

class Pointer : public BoardFixture {};

TEST_F(Pointer, SlidingThroughAGroupAndLiftingMergesIt) {
    Load(R"({"board": ["1 1 1", "2 2 2"], "colors": ["#ff0000", "#00ff00"]})");
    Slide({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(PathCells(), (Path{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(game().RemainingCount(), 0);
    EXPECT_GT(Cell(0, 1)->PocketDarkness(), 0);  // darkening over half a second
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Cell(0, 1)->PocketDarkness(), 100);
    EXPECT_FLOAT_EQ(Cell(1, 0)->PocketDarkness(), 0);
    Lift();
    EXPECT_TRUE(game().IsMergeRunning());
    Seconds(1.2f);
    EXPECT_EQ(Cell(0, 2)->PlaceHolderId(), 2);
    EXPECT_EQ(events.back(), "NextIdUpdated(2,4)");
}

TEST_F(Pointer, SlidingOntoTheGroupFromOutsideStartsAPathWithoutATouch) {
    Load(R"({"board": ["2 1 1", "2 2 2"], "colors": ["#ff0000", "#00ff00"]})");
    PointerTo(0, 0, true);  // down on another id
    Slide({{0, 0}, {0, 1}});
    EXPECT_TRUE(line().IsLineBeingDrawn());
    EXPECT_EQ(line().PlaceHolderWhereCurrentLineStartedFrom(), Cell(0, 1));
    for (const std::string& e : events) EXPECT_NE(e, "RightPlaceHolderTouched");
}

TEST_F(Pointer, FreeEndStaysOnTheBoardPlane) {
    Load(R"({"board": ["1 . 1", "2 2 2"], "colors": ["#ff0000", "#00ff00"]})");
    PointerTo(0, 0, true);
    ASSERT_TRUE(line().IsLineBeingDrawn());
    // Over the empty place: the ray meets the surface below the board, not a cell.
    const mt::Vector3 gap = LevelScene::CellPosition(level, 0, 1);
    mt::Input::SetPointer(ScreenOf(gap), true);
    Frames(1);
    const mt::Vector3 end = line().Point(line().PointCount() - 1);
    EXPECT_FLOAT_EQ(end.y, game().BoardPlaneHeight());
    EXPECT_NEAR(end.x, gap.x, 0.05f);
    EXPECT_NEAR(end.z, gap.z, 0.4f);  // the surface lies lower than the plane, seen at a slant
    // Off the board the ray meets nothing and the free end stays put.
    mt::Input::SetPointer({5, 5}, true);
    Frames(1);
    EXPECT_EQ(line().Point(line().PointCount() - 1), end);
}

TEST_F(Pointer, LiftingAnywhereEndsTheDrawing) {
    Load(R"({"board": ["1 1 1", "2 2 2"], "colors": ["#ff0000", "#00ff00"]})");
    Slide({{0, 0}, {0, 1}});
    mt::Input::SetPointer({5, 5}, false);
    Frames(1);
    EXPECT_TRUE(game().IsMergeRunning());
}

}  // namespace
}  // namespace board_test
