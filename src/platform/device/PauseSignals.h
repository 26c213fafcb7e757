#pragma once
// Turns the window or page going away and coming back into the engine's pause and resume,
// which every live component hears as OnApplicationPause.
struct GLFWwindow;

namespace mt {

class PauseSignals {
public:
    // Native: minimising the window pauses, restoring it resumes. Keeps any iconify callback
    // installed before and calls it too.
    static void WatchWindow(GLFWwindow* window);
    // Web: the page being hidden (tab switched, phone locked) pauses, shown again resumes.
    static void WatchPage();
};

}  // namespace mt
