#pragma once
// Size of the drawable surface in pixels, set by the app driver.
namespace mt {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace mt
