/*
 * Tests how pointer states fed by a driver turn into mouse button readings. The tests feed a
 * position and a down state, step the engine, then query. Input keeps its state in static form,
 * outside the fixture, hence the reset before and after each test.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace mt {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // One driver frame: feed the pointer, then step.
    void Frame(Vector2 p, bool down) {
        Input::SetPointer(p, down);
        engine.Step(1.0f / 60);
    }
    Engine engine;
};

TEST_F(InputTest, EdgesLastOneFrameAndHeldFollowsTheButton) {
    struct Row {
        bool feed;
        bool held, down, up;
    };
    // Idle, press, hold, release, idle. The down and up edges show in one row each, and held is
    // already false in the release frame.
    const Row rows[] = {
        {false, false, false, false}, {true, true, true, false}, {true, true, false, false},
        {false, false, false, true},  {false, false, false, false},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        Frame({10, 20}, rows[i].feed);
        EXPECT_EQ(Input::GetMouseButton(0), rows[i].held) << "frame " << i;
        EXPECT_EQ(Input::GetMouseButtonDown(0), rows[i].down) << "frame " << i;
        EXPECT_EQ(Input::GetMouseButtonUp(0), rows[i].up) << "frame " << i;
    }
}

TEST_F(InputTest, PositionHasZeroDepthAndOtherButtonsAreNeverPressed) {
    Frame({12.5f, 40}, true);
    EXPECT_EQ(Input::mousePosition(), Vector3(12.5f, 40, 0));
    // Button 0 is down here, so a query that ignored its index would wrongly return true. A
    // negative index reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(InputTest, TapBetweenTwoFramesReportsBothEdges) {
    Input::SetPointer({5, 5}, true);
    // Both states arrive before a single step, so comparing only the final state with the previous
    // frame's would miss the tap.
    Input::SetPointer({5, 5}, false);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, EdgeIsNotRepeatedWhenTheDriverSkipsAFrame) {
    Frame({1, 1}, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    engine.Step(1.0f / 60);  // no new pointer state fed
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

}  // namespace
}  // namespace mt
