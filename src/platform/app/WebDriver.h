#pragma once
// Runs the app in a browser page: a WebGL 2 canvas that fills the page, frames on the browser's
// animation frames, mouse and the first touch as the pointer, a hidden tab pauses the game. A
// lost WebGL context (a phone reclaiming the GPU) is asked back; the game runs on meanwhile and
// draws again, every GPU object made anew, once the browser restores it.
#include <string>

#include "platform/core/Math.h"
#include "platform/input/TouchPointer.h"

namespace mt {

class App;

class WebDriver {
public:
    explicit WebDriver(App& app, std::string canvasSelector = "#canvas");
    WebDriver(const WebDriver&) = delete;
    WebDriver& operator=(const WebDriver&) = delete;

    // Creates the WebGL 2 context and the event handlers; false, with an error line and a
    // message on the page, when the browser has no WebGL 2.
    bool Open();
    // Hands the frames to the browser and returns; the driver and the app must stay alive.
    void Start();

    // Used by the event handlers.
    void UpdateSurfaceSize();
    void PointerFromPage(double clientX, double clientY, bool down);
    // Page coordinates (CSS pixels, top-left origin) to drawing-buffer pixels (bottom-left origin).
    Vector2 ToPixels(double clientX, double clientY) const;
    void SetHidden(bool hidden);
    void SetContextLost(bool lost);
    void Tick();

    TouchPointer touch;  // the first finger down is the pointer until it lifts
    bool mouseDown = false;
    int contextChanges = 0;  // losses and restorations seen

private:
    App& _app;
    std::string _canvas;
    double _left = 0;  // canvas rectangle in CSS pixels
    double _top = 0;
    double _cssWidth = 1;
    double _cssHeight = 1;
    double _lastFrame = -1;
    bool _firstFrameShown = false;  // the page told that the game draws now
};

}  // namespace mt
