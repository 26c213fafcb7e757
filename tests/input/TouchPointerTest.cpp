/*
 * Tests how several touches, told apart by id, become the single pointer that Input knows. Touch
 * events go to the TouchPointer, then Frame applies them and steps the engine, after which the
 * tests query Input. The touch that begins while none holds the pointer keeps it until it ends,
 * and the others have no effect meanwhile.
 */
#include "platform/input/TouchPointer.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace mt {
namespace {

class TouchPointerTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    void Frame() {
        touches.Apply();
        engine.Step(1.0f / 60);
    }
    Engine engine;
    TouchPointer touches;
};

TEST_F(TouchPointerTest, FirstTouchIsThePointerAndOthersAreIgnored) {
    touches.Began(7, {100, 200});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));

    touches.Began(8, {900, 900});
    touches.Moved(8, {950, 950});
    touches.Moved(7, {120, 210});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 210, 0));

    // Touch 8 never was the pointer, so lifting it must not release the button that touch 7 holds.
    touches.Ended(8, {950, 950});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));

    touches.Ended(7, {130, 215});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The pointer stays where the finger lifted.
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 215, 0));
}

TEST_F(TouchPointerTest, TouchStillDownWhenThePointerLiftsDoesNotTakeOver) {
    touches.Began(1, {10, 10});
    touches.Began(2, {500, 500});
    Frame();
    touches.Ended(1, {10, 10});
    // Touch 2 was down before touch 1 lifted, so it is passed over even though it keeps moving,
    // and the position stays at (10, 10).
    touches.Moved(2, {600, 600});
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0));
    // The next touch to begin becomes the pointer.
    touches.Began(3, {300, 400});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 400, 0));
}

TEST_F(TouchPointerTest, TapBetweenFramesAndCancelAll) {
    touches.Began(4, {50, 60});
    touches.Ended(4, {50, 60});
    // The touch is already over when it is applied, yet both edges must be reported.
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    touches.Began(5, {70, 80});
    Frame();
    touches.CancelAll();
    Frame();
    // Cancelling counts as a lift, so the button does not stay stuck down.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(touches.held());
}

}  // namespace
}  // namespace mt
