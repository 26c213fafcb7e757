/*
 * Gives each texture object its own id and a version that grows with its content, the pair by
 * which backends recognise their uploaded copies. A copy gets a fresh id, while assignment keeps
 * the id and raises the version.
 */
#include "platform/render/Texture.h"

#include <atomic>

namespace mt {
namespace {
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture() : _id(NextTextureId()) {}

Texture::Texture(int w, int h, int c)
    : width(w), height(h), channels(c), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(c), 0),
      _id(NextTextureId()) {}

Texture::Texture(const Texture& o)
    : name(o.name), width(o.width), height(o.height), channels(o.channels), pixels(o.pixels), mipmaps(o.mipmaps),
      _id(NextTextureId()) {}

Texture& Texture::operator=(const Texture& o) {
    if (this == &o) return *this;
    name = o.name;
    width = o.width;
    height = o.height;
    channels = o.channels;
    pixels = o.pixels;
    mipmaps = o.mipmaps;
    MarkChanged();
    return *this;
}

void Texture::Premultiply() {
    if (channels != 4) return;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        // Adding 127 rounds to nearest: 200 at alpha 128 becomes 100. A second run would darken it
        // again, to 50.
        for (size_t k = 0; k < 3; ++k) pixels[i + k] = static_cast<uint8_t>((pixels[i + k] * a + 127) / 255);
    }
    MarkChanged();
}

}  // namespace mt
