#if !defined(__EMSCRIPTEN__)
#include "platform/app/NativeDriver.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "platform/app/App.h"
#include "platform/app/GlFrame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace mt {
namespace {

// A long stall (a breakpoint, a dragged window) must not jump the game ahead.
constexpr double kMaxDeltaTime = 0.1;

void OnGlfwError(int code, const char* text) { Log::Error("GLFW error " + std::to_string(code) + ": " + text); }

}  // namespace

NativeDriver::NativeDriver(App& app) : _app(app) {}

// Two separate tests, because Open can fail after glfwInit succeeded but before a window exists.
NativeDriver::~NativeDriver() {
    if (_window) glfwDestroyWindow(_window);
    if (_glfwStarted) glfwTerminate();
}

// Finds the driver behind a callback, which gets just the window; valid once Open has stored the
// user pointer.
NativeDriver& NativeDriver::From(GLFWwindow* window) {
    return *static_cast<NativeDriver*>(glfwGetWindowUserPointer(window));
}

bool NativeDriver::Open(const NativeWindowSettings& settings) {
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) {
        Log::Error("No display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)");
        return false;
    }
    _glfwStarted = true;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    // The context through EGL where there is one: with GLX, picking a framebuffer config asks
    // each of the X server's configs for each attribute, one call at a time (tens of thousands
    // of calls, about 10 ms on a software display). GLX where EGL is missing, quietly.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwSetErrorCallback(nullptr);
    _window = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    glfwSetErrorCallback(OnGlfwError);
    if (!_window) {
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
        _window = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    }
    if (!_window) {
        Log::Error("Cannot open a window with an OpenGL ES 3.0 context");
        return false;
    }
    glfwSetWindowUserPointer(_window, this);
    glfwMakeContextCurrent(_window);
    _vsync = settings.vsync;
    glfwSwapInterval(_vsync ? 1 : 0);
    _pauseWhenInactive = settings.pauseWhenInactive;
    Log::Debug(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    glfwSetFramebufferSizeCallback(_window, [](GLFWwindow* w, int, int) { From(w).UpdateSurfaceSize(); });
    glfwSetWindowSizeCallback(_window, [](GLFWwindow* w, int, int) { From(w).UpdateSurfaceSize(); });
    glfwSetCursorPosCallback(_window, [](GLFWwindow* w, double x, double y) {
        NativeDriver& d = From(w);
        d._cursorX = x;
        d._cursorY = y;
        d.ForwardPointer();
    });
    glfwSetMouseButtonCallback(_window, [](GLFWwindow* w, int button, int action, int) {
        if (button != GLFW_MOUSE_BUTTON_LEFT) return;
        NativeDriver& d = From(w);
        d._buttonDown = action == GLFW_PRESS;
        glfwGetCursorPos(w, &d._cursorX, &d._cursorY);
        d.ForwardPointer();
    });
    glfwSetWindowFocusCallback(_window, [](GLFWwindow* w, int focused) {
        From(w)._focused = focused == GLFW_TRUE;
        From(w).UpdatePause();
    });
    glfwSetWindowIconifyCallback(_window, [](GLFWwindow* w, int iconified) {
        From(w)._iconified = iconified == GLFW_TRUE;
        From(w).UpdatePause();
    });

    _app.SetFrameReader([this](Image& out) {
        return GlFrame::Read(_app.framebufferWidth(), _app.framebufferHeight(), out);
    });
    UpdateSurfaceSize();
    ChooseFramePeriod();
    return true;
}

// With vsync the display paces the frames: every Nth refresh, as close to the target frame
// rate as whole refreshes allow. Without it (or on a display that reports no rate) we sleep.
void NativeDriver::ChooseFramePeriod() {
    const int fps = _app.engine().targetFrameRate();
    _periodForFps = fps;
    const double target = fps > 0 ? 1.0 / fps : 0.0;
    // Stays in force when the display cannot pace the frames; a target of 0 or less gives period
    // 0, so WaitForFrameTime does not sleep.
    _framePeriod = target;
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    if (!_vsync || !mode || mode->refreshRate <= 0 || target <= 0) return;
    // Rounds down to whole refreshes: 144 Hz at 60 fps gives 2.4, so 2 refreshes, a period of
    // 2/144 s and 72 frames a second. The 1e-3 absorbs rounding error when the product should be
    // whole, and max covers displays slower than the target.
    const int interval = std::max(1, static_cast<int>(std::floor(mode->refreshRate * target + 1e-3)));
    glfwSwapInterval(interval);
    _framePeriod = interval / static_cast<double>(mode->refreshRate);
}

void NativeDriver::UpdateSurfaceSize() {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(_window, &width, &height);
    // A minimised window can report 0 by 0; the app then keeps its last size.
    if (width > 0 && height > 0) _app.SetFramebufferSize(width, height);
}

// Window coordinates (top-left origin) to framebuffer pixels (bottom-left origin).
void NativeDriver::ForwardPointer() {
    int windowW = 0;
    int windowH = 0;
    glfwGetWindowSize(_window, &windowW, &windowH);
    if (windowW <= 0 || windowH <= 0) return;
    const double sx = _app.framebufferWidth() / static_cast<double>(windowW);
    const double sy = _app.framebufferHeight() / static_cast<double>(windowH);
    // With a 540x960 window and a 1080x1920 framebuffer, cursor (100, 200) becomes (200, 1520): y
    // is flipped to 760, then doubled.
    const Vector2 p{static_cast<float>(_cursorX * sx), static_cast<float>((windowH - _cursorY) * sy)};
    _app.SetPointer(p, _buttonDown);
}

void NativeDriver::UpdatePause() {
    // Minimising pauses whatever the settings say; losing focus does so only with
    // pauseWhenInactive.
    const bool inactive = _iconified || (_pauseWhenInactive && !_focused);
    _app.SetPaused(inactive);
}

void NativeDriver::WaitForFrameTime(double frameStart) const {
    // Leave a millisecond to the display's own wait when vsync paces us.
    const double due = frameStart + _framePeriod - 0.001;
    const double left = due - glfwGetTime();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

void NativeDriver::Run(const AfterFrame& afterFrame) {
    if (!_window) return;
    double last = glfwGetTime() - _framePeriod;  // the first frame lasts one period
    while (!glfwWindowShouldClose(_window)) {
        glfwPollEvents();
        if (_app.paused()) {
            glfwWaitEvents();
            last = glfwGetTime() - _framePeriod;  // the time away is not game time
            continue;
        }
        const double start = glfwGetTime();
        const double dt = std::clamp(start - last, 0.0, kMaxDeltaTime);
        last = start;
        if (_app.engine().targetFrameRate() != _periodForFps) ChooseFramePeriod();

        GlFrame::Begin(_app.settings().clearColor, _app.framebufferWidth(), _app.framebufferHeight());
        _app.Frame(static_cast<float>(dt));
        glfwSwapBuffers(_window);
        if (afterFrame && !afterFrame()) break;
        WaitForFrameTime(start);
    }
}

void NativeDriver::RequestClose() {
    if (_window) glfwSetWindowShouldClose(_window, GLFW_TRUE);
}

}  // namespace mt
#endif
