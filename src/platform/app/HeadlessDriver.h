#pragma once
// Runs the app with no window: fixed 1/60 s frames and a pointer set by the caller, for tests,
// benchmarks and scripted play.
#include <cstdint>

#include "platform/core/Math.h"

namespace mt {

class App;

class HeadlessDriver {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // The surface defaults to a 1080x1920 portrait phone.
    explicit HeadlessDriver(App& app, int width = 1080, int height = 1920);

    // The pointer the next frames see (pixels, bottom-left origin).
    void SetPointer(Vector2 position, bool primaryDown);
    void PointerDown(Vector2 position) { SetPointer(position, true); }
    void PointerMove(Vector2 position) { SetPointer(position, _down); }
    void PointerUp() { SetPointer(_position, false); }
    Vector2 pointerPosition() const { return _position; }
    bool pointerDown() const { return _down; }

    void Resize(int width, int height);
    // Tells the game it went to the background or came back; frames still run when stepped.
    void SetPaused(bool paused);

    void Step(int frames = 1);
    // Whole frames covering the given game time (at least one for any positive time).
    void RunFor(float seconds);
    uint64_t framesRun() const { return _frames; }

private:
    App& _app;
    Vector2 _position{0, 0};
    bool _down = false;
    uint64_t _frames = 0;
};

}  // namespace mt
