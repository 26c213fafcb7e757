#if defined(__EMSCRIPTEN__)
#include "platform/app/WebDriver.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/App.h"
#include "platform/app/GlFrame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/gl/GlBackend.h"

namespace mt {
namespace {

constexpr double kMaxDeltaTime = 0.1;

// clang-format off
EM_JS(void, mt_canvas_rect, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var r = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0, width: 1, height: 1 };
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});

EM_JS(void, mt_page_message, (const char* text), {
    var box = document.getElementById('status');
    if (box) { box.hidden = false; box.textContent = UTF8ToString(text); }
});

// The renderer's name, into out (size bytes, NUL-terminated), and whether it rasterises in
// software: the page asks while the game downloads, making the canvas's context already when
// it is a software one (Module.mtRendererName, Module.mtSoftwareRenderer). Empty and false when
// the page did not ask or the browser names none.
EM_JS(int, mt_page_renderer_name, (char* out, int size), {
    stringToUTF8(typeof Module.mtRendererName === "string" ? Module.mtRendererName : "", out, size);
    return Module.mtSoftwareRenderer ? 1 : 0;
});

// For tests and bug reports: mergeTrail.state().renderer.
EM_JS(void, mt_page_renderer, (const char* name, int software, int antialias), {
    Module.mtRenderer = { name: UTF8ToString(name), software: !!software, antialias: !!antialias };
});

// The page's loading screen steps aside in the frame the game first draws.
EM_JS(void, mt_page_first_frame, (), {
    if (Module.mtFirstFrame) Module.mtFirstFrame();
});

EM_JS(void, mt_page_background, (int r, int g, int b), {
    document.documentElement.style.background = 'rgb(' + r + ',' + g + ',' + b + ')';
    document.body.style.background = 'rgb(' + r + ',' + g + ',' + b + ')';
});
// clang-format on

int ToByte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

WebDriver& From(void* userData) { return *static_cast<WebDriver*>(userData); }

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* userData) {
    From(userData).UpdateSurfaceSize();
    return EM_FALSE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    WebDriver& d = From(userData);
    if (d.touch.held()) return EM_FALSE;  // a finger owns the pointer
    if (e->button == 0 && type == EMSCRIPTEN_EVENT_MOUSEDOWN) d.mouseDown = true;
    if (e->button == 0 && type == EMSCRIPTEN_EVENT_MOUSEUP) d.mouseDown = false;
    d.PointerFromPage(static_cast<double>(e->clientX), static_cast<double>(e->clientY), d.mouseDown);
    return EM_FALSE;
}

// Only the first finger counts; later fingers are ignored until it lifts, and a finger already
// down then never takes over.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    WebDriver& d = From(userData);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Vector2 p = d.ToPixels(static_cast<double>(t.clientX), static_cast<double>(t.clientY));
        const int64_t id = static_cast<int64_t>(t.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) d.touch.Began(id, p);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) d.touch.Moved(id, p);
        else d.touch.Ended(id, p);  // lifted or cancelled
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE && d.touch.held()) d.touch.Apply();
    return EM_TRUE;  // no scrolling, zooming, long-press menu or emulated mouse events
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    From(userData).SetHidden(e->hidden != 0);
    return EM_FALSE;
}

// Taking the lost event (returning true) tells the browser the page wants the context back.
EM_BOOL OnContextLost(int, const void*, void* userData) {
    From(userData).SetContextLost(true);
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void* userData) {
    From(userData).SetContextLost(false);
    return EM_TRUE;
}

void OnAnimationFrame(void* userData) { From(userData).Tick(); }

}  // namespace

WebDriver::WebDriver(App& app, std::string canvasSelector) : _app(app), _canvas(std::move(canvasSelector)) {}

bool WebDriver::Open() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_TRUE;
    // Multisampling is close to free on a phone's GPU but doubles a software rasteriser's time
    // a frame (the largest board at 2x density: about 20 instead of 45 frames a second); there
    // the frame rate matters more than smooth edges, which a dense screen shows little anyway.
    char renderer[256] = {};
    const bool software = mt_page_renderer_name(renderer, static_cast<int>(sizeof renderer)) != 0;
    attrs.antialias = software ? EM_FALSE : EM_TRUE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(_canvas.c_str(), &attrs);
    if (context <= 0) {
        Log::Error("This browser cannot open a WebGL 2 context");
        mt_page_message("This browser cannot show the game: it has no WebGL 2.");
        return false;
    }
    emscripten_webgl_make_context_current(context);
    mt_page_renderer(renderer, software ? 1 : 0, attrs.antialias ? 1 : 0);
    if (software) Log::Info(std::string("software GL (") + renderer + "): drawing without multisampling");

    const Color& c = _app.settings().clearColor;
    mt_page_background(ToByte(c.r), ToByte(c.g), ToByte(c.b));

    const char* canvas = _canvas.c_str();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, OnMouse);
    // Moves and releases outside the canvas still belong to a drag that started on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_FALSE, OnContextRestored);

    _app.SetFrameReader([this](Image& out) {
        return GlFrame::Read(_app.framebufferWidth(), _app.framebufferHeight(), out);
    });
    UpdateSurfaceSize();
    return true;
}

void WebDriver::Start() { emscripten_set_main_loop_arg(OnAnimationFrame, this, 0, EM_FALSE); }

// The drawing buffer follows the canvas's CSS size times the device pixel ratio, so the
// picture is sharp on phones and after zooming.
void WebDriver::UpdateSurfaceSize() {
    double rect[4];
    mt_canvas_rect(_canvas.c_str(), rect);
    _left = rect[0];
    _top = rect[1];
    _cssWidth = std::max(rect[2], 1.0);
    _cssHeight = std::max(rect[3], 1.0);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A CSS pixel is a 96th of an inch: layouts size what a finger presses from it.
    Screen::SetDpi(static_cast<float>(96.0 * ratio));
    const int width = std::max(1, static_cast<int>(std::lround(_cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(_cssHeight * ratio)));
    if (width != _app.framebufferWidth() || height != _app.framebufferHeight()) {
        emscripten_set_canvas_element_size(_canvas.c_str(), width, height);
        _app.SetFramebufferSize(width, height);
    }
}

Vector2 WebDriver::ToPixels(double clientX, double clientY) const {
    const double sx = _app.framebufferWidth() / _cssWidth;
    const double sy = _app.framebufferHeight() / _cssHeight;
    return {static_cast<float>((clientX - _left) * sx), static_cast<float>((_cssHeight - (clientY - _top)) * sy)};
}

void WebDriver::PointerFromPage(double clientX, double clientY, bool down) {
    _app.SetPointer(ToPixels(clientX, clientY), down);
}

void WebDriver::SetHidden(bool hidden) {
    // A finger or button held as the page goes away never reports its release: let go now, so
    // the game does not come back to a drag nobody is making.
    if (hidden) {
        touch.CancelAll();
        if (mouseDown) {
            mouseDown = false;
            const Vector3 at = Input::mousePosition();
            _app.SetPointer({at.x, at.y}, false);
        }
    }
    _app.SetPaused(hidden);
    if (!hidden) _lastFrame = -1;  // the time away is not game time
}

void WebDriver::SetContextLost(bool lost) {
    if (lost) {
        Log::Info("the WebGL context was lost; the game goes on and draws again once it is back");
    } else {
        Log::Info("the WebGL context is back; drawing again");
    }
    // The game keeps running meanwhile: only drawing waits, and every GPU object is made again.
    GlBackend::SetContextLost(lost);
    ++contextChanges;
}

void WebDriver::Tick() {
    if (_app.paused()) return;
    const double now = emscripten_get_now() / 1000.0;
    const int fps = _app.engine().targetFrameRate();
    // On displays faster than the target, skip animation frames that come too early.
    if (_lastFrame >= 0 && fps > 0 && now - _lastFrame < 0.75 / fps) return;
    const double dt = _lastFrame < 0 ? 1.0 / std::max(fps, 60) : std::min(now - _lastFrame, kMaxDeltaTime);
    _lastFrame = now;
    const bool drawing = !GlBackend::contextLost();
    if (drawing) GlFrame::Begin(_app.settings().clearColor, _app.framebufferWidth(), _app.framebufferHeight());
    _app.Frame(static_cast<float>(dt));
    if (drawing && !_firstFrameShown) {
        _firstFrameShown = true;
        mt_page_first_frame();
    }
}

}  // namespace mt
#endif
