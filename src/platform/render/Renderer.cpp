/*
 * Keeps a list of every living renderer, which each one joins on construction and leaves on
 * destruction.
 */
#include "platform/render/Renderer.h"

namespace mt {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

Renderer::Renderer(RendererKind kind) : _kind(kind) {
    _registryIndex = Registry().size();
    Registry().push_back(this);
}

Renderer::~Renderer() {
    // Swap-remove keeps destruction O(1) on big boards.
    auto& r = Registry();
    Renderer* last = r.back();
    // Removing B from A, B, C gives A, C, so list order is not creation order.
    r[_registryIndex] = last;
    last->_registryIndex = _registryIndex;
    r.pop_back();
}

const std::vector<Renderer*>& Renderer::all() { return Registry(); }

}  // namespace mt
