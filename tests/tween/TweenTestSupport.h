#pragma once
// A fresh engine per test, a way to run whole seconds of frames, and a scene object to animate.
#include <gtest/gtest.h>

#include "../core/TestEngine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace mt::test {

class TweenTest : public ::testing::Test {
protected:
    // Frames of 1/60 s covering `seconds` (rounded to whole frames).
    void Run(float seconds) { StepFrames(engine, static_cast<int>(seconds * 60.0f + 0.5f)); }
    Transform& MakeObject(const char* name = "o") { return GameObject::Create(name)->transform(); }

    Engine engine;
};

inline void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace mt::test
