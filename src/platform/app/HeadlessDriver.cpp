/*
 * Drives an App by hand, passing on size, pointer and pause and stepping frames of fixed length,
 * so game time depends on the frames run and not on a clock.
 */
#include "platform/app/HeadlessDriver.h"

#include <cmath>

#include "platform/app/App.h"

namespace mt {

HeadlessDriver::HeadlessDriver(App& app, int width, int height) : _app(app) { _app.SetFramebufferSize(width, height); }

void HeadlessDriver::SetPointer(Vector2 position, bool primaryDown) {
    // Kept so that PointerMove can repeat the button state and PointerUp the last position.
    _position = position;
    _down = primaryDown;
    _app.SetPointer(position, primaryDown);
}

void HeadlessDriver::Resize(int width, int height) { _app.SetFramebufferSize(width, height); }

void HeadlessDriver::SetPaused(bool paused) { _app.SetPaused(paused); }

void HeadlessDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _app.Frame(kFrameTime);
        ++_frames;
    }
}

// Rounds up to whole frames: 0.02 s is 1.2 frames, so two run.
void HeadlessDriver::RunFor(float seconds) {
    if (seconds <= 0) return;
    // The small slack keeps 0.5 s at 30 frames despite float rounding.
    Step(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-3f)));
}

}  // namespace mt
