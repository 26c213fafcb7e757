#pragma once
// Game time of the running frame.
#include <cstdint>

namespace mt {

class Time {
public:
    static float deltaTime();
    static float time();
    static double timeAsDouble();
    static uint64_t frameCount();
    // Frames per second the drivers aim for; -1 lets the display decide.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace mt
