#pragma once
// A hidden GL ES 3 window and an offscreen target for pixel checks. Needs a display (run the
// tests under xvfb-run); without one the pixel tests skip.
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace mt::test {

class GlTestContext {
public:
    // The process-wide context, or null when no display is available.
    static GlTestContext* Get() {
        static GlTestContext* ctx = [] {
            auto* c = new GlTestContext();
            if (!c->Open()) {
                delete c;
                return static_cast<GlTestContext*>(nullptr);
            }
            return c;
        }();
        if (ctx) glfwMakeContextCurrent(ctx->_window);
        return ctx;
    }

    // Binds an offscreen colour and depth target of that size.
    void Target(int width, int height) {
        if (width != _w || height != _h) {
            if (_fbo) {
                glDeleteFramebuffers(1, &_fbo);
                glDeleteRenderbuffers(2, _rb);
            }
            glGenFramebuffers(1, &_fbo);
            glGenRenderbuffers(2, _rb);
            glBindRenderbuffer(GL_RENDERBUFFER, _rb[0]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            glBindRenderbuffer(GL_RENDERBUFFER, _rb[1]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _rb[0]);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _rb[1]);
            _w = width;
            _h = height;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    struct Pixel {
        int r, g, b, a;
    };
    // Rows bottom first, as GL reads them (x, y in the same pixels as screen points).
    void Read() {
        _pixels.resize(static_cast<size_t>(_w) * static_cast<size_t>(_h) * 4);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, _w, _h, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    }
    Pixel At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_w) + static_cast<size_t>(x)) * 4;
        return {_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]};
    }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    // With MT_SCREENSHOT_DIR set, writes the last read frame there as NAME.png to look at.
    void SaveIfAsked(const std::string& name) const {
        const char* dir = std::getenv("MT_SCREENSHOT_DIR");
        if (!dir || !*dir || _pixels.empty()) return;
        std::vector<uint8_t> top(_pixels.size());
        const size_t row = static_cast<size_t>(_w) * 4;
        for (int y = 0; y < _h; ++y)
            std::copy_n(_pixels.data() + static_cast<size_t>(_h - 1 - y) * row, row, top.data() + static_cast<size_t>(y) * row);
        const std::string path = std::string(dir) + "/" + name + ".png";
        stbi_write_png(path.c_str(), _w, _h, 4, top.data(), static_cast<int>(row));
    }
    int width() const { return _w; }
    int height() const { return _h; }
    std::string renderer() const { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

private:
    bool Open() {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return false;
        // Software GL draws on this thread alone: the leak checker of sanitizer builds cannot
        // stop its worker threads at exit, and small test frames need no workers.
        setenv("LP_NUM_THREADS", "0", 0);
        // Nor a shader-cache writer thread, which the leak checker can catch mid-exit too.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        if (!glfwInit()) return false;
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        _window = glfwCreateWindow(64, 64, "render tests", nullptr, nullptr);
        if (!_window) return false;
        glfwMakeContextCurrent(_window);
        return true;
    }

    GLFWwindow* _window = nullptr;
    GLuint _fbo = 0;
    GLuint _rb[2] = {0, 0};
    int _w = 0, _h = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace mt::test
