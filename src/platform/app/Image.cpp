/*
 * Writes the pixels to a PNG file after checking that the buffer fits the size.
 */
#include "platform/app/Image.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/core/Log.h"

namespace mt {

bool Image::WritePng(const std::string& path) const {
    // Four bytes per pixel with no row padding: 1080x1920 needs exactly 8294400 bytes, and the
    // stride passed below relies on it.
    const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != expected) {
        Log::Error(path + ": no picture to write (" + std::to_string(width) + "x" + std::to_string(height) + ")");
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error(path + ": cannot be written");
        return false;
    }
    return true;
}

}  // namespace mt
