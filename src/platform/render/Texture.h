#pragma once
// A picture in memory, ready for a backend to upload: RGBA (4 channels) or one channel
// (distance fields of glyphs). Backends key their copies on id and version.
#include <cstdint>
#include <string>
#include <vector>

namespace mt {

class Texture {
public:
    Texture();
    Texture(int width, int height, int channels);
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);

    std::string name;
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<uint8_t> pixels;  // rows from the top
    bool mipmaps = true;

    // Multiplies colour by alpha, so filtering and mipmaps never bleed the colour of clear
    // pixels (black, in most PNGs) into the edges. Pictures are kept this way once loaded.
    void Premultiply();

    uint8_t* Pixel(int x, int y) { return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * static_cast<size_t>(channels)]; }
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }

    uint64_t id() const { return _id; }
    uint64_t version() const { return _version; }
    void MarkChanged() { ++_version; }

private:
    uint64_t _id;
    uint64_t _version = 0;
};

}  // namespace mt
