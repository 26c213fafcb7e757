#pragma once
// An RGBA picture, 8 bits per channel, rows from the top.
#include <cstdint>
#include <string>
#include <vector>

namespace mt {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]; }
    // Writes a PNG; false, with an error line naming the file, when it cannot.
    bool WritePng(const std::string& path) const;
};

}  // namespace mt
