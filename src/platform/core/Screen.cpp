/*
 * Keeps the surface size and density in process-wide variables with portrait defaults.
 */
#include "platform/core/Screen.h"

namespace mt {
namespace {
int g_width = 1080;
int g_height = 1920;
float g_dpi = 160;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
void Screen::SetSize(int width, int height) {
    // Held to at least 1, so width over height cannot divide by zero.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) { g_dpi = dpi; }

}  // namespace mt
