/*
 * Clears the surface before a frame is drawn and copies the drawn pixels back into an Image,
 * flipped to top row first.
 */
#include "platform/app/GlFrame.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace mt {

void GlFrame::Begin(const Color& c, int width, int height) {
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the write masks, so state left by the last frame could
    // leave parts uncleared.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

bool GlFrame::Read(int width, int height, Image& out) {
    if (width <= 0 || height <= 0) return false;
    out.width = width;
    out.height = height;
    const size_t row = static_cast<size_t>(width) * 4;
    out.rgba.resize(row * static_cast<size_t>(height));
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }  // errors left by earlier drawing are not ours
    // With an alignment of 8, a width of 3 would pad its 12-byte rows to 16 and overrun the
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows start at the bottom.
    for (int y = 0; y < height / 2; ++y) {
        // For height 5, rows 0 and 4 then 1 and 3 are swapped; row 2 stays.
        uint8_t* a = out.rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = out.rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::swap_ranges(a, a + row, b);
    }
    return true;
}

}  // namespace mt
