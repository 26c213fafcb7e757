#pragma once
// A GL ES 3 context with no window on screen and an offscreen colour/depth target of a chosen
// size: pictures of any screen shape, whatever the display's own size. Native only; needs a
// display (Xvfb will do).
#include <memory>
#include <string>

#include "platform/app/Image.h"
#include "platform/core/Math.h"

struct GLFWwindow;

namespace mt {

class OffscreenGl {
public:
    // Null, with the reason in error, when there is no display or no GL ES 3.
    static std::unique_ptr<OffscreenGl> Open(int width, int height, std::string& error);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    // Binds the target and clears it; call before each frame is drawn.
    void BeginFrame(const Color& clearColor);
    // The frame drawn into the target, top row first.
    bool Read(Image& out) const;

private:
    OffscreenGl(int width, int height) : _width(width), _height(height) {}

    // The browser build has no offscreen context: there, these are never read.
    [[maybe_unused]] GLFWwindow* _window = nullptr;
    [[maybe_unused]] unsigned _framebuffer = 0;
    [[maybe_unused]] unsigned _renderbuffers[2] = {0, 0};
    int _width;
    int _height;
};

}  // namespace mt
