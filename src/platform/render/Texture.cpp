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

}  // namespace mt
