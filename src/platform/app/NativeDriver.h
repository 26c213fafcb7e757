#pragma once
// Runs the app in a desktop window: GLFW, an OpenGL ES 3 context, vsync, the mouse as the
// pointer. Hidden or unfocused, the game pauses and the loop sleeps until the next event.
#include <functional>
#include <string>

struct GLFWwindow;

namespace mt {

class App;

struct NativeWindowSettings {
    std::string title = "Merge Trail";
    int width = 540;  // window size in screen coordinates, portrait like a phone
    int height = 960;
    bool vsync = true;
    // Off for unattended runs (screenshots), where focus comes and goes with nobody there.
    bool pauseWhenInactive = true;
};

class NativeDriver {
public:
    // Called after each frame is shown; return false to stop.
    using AfterFrame = std::function<bool()>;

    explicit NativeDriver(App& app);
    ~NativeDriver();
    NativeDriver(const NativeDriver&) = delete;
    NativeDriver& operator=(const NativeDriver&) = delete;

    // Opens the window; false, with an error line, when there is no display or no GL ES 3.
    bool Open(const NativeWindowSettings& settings);
    // Runs frames until the window is closed or afterFrame says stop.
    void Run(const AfterFrame& afterFrame = {});
    void RequestClose();

private:
    static NativeDriver& From(GLFWwindow* window);
    void UpdateSurfaceSize();
    void ForwardPointer();
    void UpdatePause();
    void ChooseFramePeriod();
    void WaitForFrameTime(double frameStart) const;

    App& _app;
    GLFWwindow* _window = nullptr;
    bool _glfwStarted = false;
    bool _pauseWhenInactive = true;
    bool _focused = true;
    bool _iconified = false;
    bool _buttonDown = false;
    double _cursorX = 0;
    double _cursorY = 0;
    double _framePeriod = 1.0 / 60.0;
    int _periodForFps = 0;
    bool _vsync = true;
};

}  // namespace mt
