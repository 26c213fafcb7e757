#include "platform/app/OffscreenGl.h"

#if defined(__EMSCRIPTEN__)
namespace mt {
// The page draws into its canvas; pictures of chosen moments are a desktop feature.
std::unique_ptr<OffscreenGl> OffscreenGl::Open(int, int, std::string& error) {
    error = "pictures are taken by the desktop build";
    return nullptr;
}
OffscreenGl::~OffscreenGl() = default;
void OffscreenGl::BeginFrame(const Color&) {}
bool OffscreenGl::Read(Image&) const { return false; }
}  // namespace mt
#else

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <cstdlib>

#include "platform/app/GlFrame.h"

namespace mt {

std::unique_ptr<OffscreenGl> OffscreenGl::Open(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error = "picture size must be between 1x1 and 8192x8192";
        return nullptr;
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        error = "no display for drawing (run under xvfb-run)";
        return nullptr;
    }
    if (!glfwInit()) {
        error = "the window system could not be started";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here on an early return
    // destroys this object, and its destructor releases whatever was made so far.
    std::unique_ptr<OffscreenGl> gl(new OffscreenGl(width, height));
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    // The window's size does not matter, as drawing goes to the renderbuffers below.
    gl->_window = glfwCreateWindow(64, 64, "Merge Trail", nullptr, nullptr);
    if (!gl->_window) {
        error = "no OpenGL ES 3 context";
        return nullptr;
    }
    glfwMakeContextCurrent(gl->_window);
    glGenFramebuffers(1, &gl->_framebuffer);
    glGenRenderbuffers(2, gl->_renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, gl->_renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    // Depth and stencil share this one packed buffer, attached to both points at once.
    glBindRenderbuffer(GL_RENDERBUFFER, gl->_renderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, gl->_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gl->_renderbuffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gl->_renderbuffers[1]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen target could not be made";
        return nullptr;
    }
    return gl;
}

OffscreenGl::~OffscreenGl() {
    if (!_window) return;
    // GL deletes names in the current context, so ours is made current first; the window goes last
    // because its context dies with it.
    glfwMakeContextCurrent(_window);
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(2, _renderbuffers);
    glfwDestroyWindow(_window);
}

void OffscreenGl::BeginFrame(const Color& clearColor) {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    GlFrame::Begin(clearColor, _width, _height);
}

bool OffscreenGl::Read(Image& out) const {
    // Drawing may have left another framebuffer bound, so the target is bound again before its
    // pixels are read.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFinish();
    return GlFrame::Read(_width, _height, out);
}

}  // namespace mt
#endif
