/*
 * Turns a GLFW iconify event or a browser visibility event into a pause change on the running
 * engine. Both callbacks go through one helper, which drops the event when there is no engine or
 * the engine is already in that state.
 */
#include "platform/device/PauseSignals.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"  // Engine.h links to it

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <GLFW/glfw3.h>
#endif

namespace mt {
namespace {

void SetPaused(bool paused) {
    if (Engine* engine = Engine::TryGet(); engine && engine->applicationPaused() != paused)
        engine->SetApplicationPaused(paused);
}

#ifndef __EMSCRIPTEN__
GLFWwindowiconifyfun g_previousIconify = nullptr;

void OnIconify(GLFWwindow* window, int iconified) {
    SetPaused(iconified == GLFW_TRUE);
    if (g_previousIconify) g_previousIconify(window, iconified);
}
#else
EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* /*user*/) {
    SetPaused(event->hidden != 0);
    return EM_FALSE;
}
#endif

}  // namespace

void PauseSignals::WatchWindow(GLFWwindow* window) {
#ifndef __EMSCRIPTEN__
    if (!window) return;
    GLFWwindowiconifyfun previous = glfwSetWindowIconifyCallback(window, OnIconify);
    // Watching the same window twice hands back OnIconify itself as the previous callback; storing
    // that would make it call itself without end.
    if (previous != OnIconify) g_previousIconify = previous;
#else
    (void)window;
#endif
}

void PauseSignals::WatchPage() {
#ifdef __EMSCRIPTEN__
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
#endif
}

}  // namespace mt
