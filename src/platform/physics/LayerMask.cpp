/*
 * Translates between layer numbers and names through one table that all callers share, built on
 * first use. SetLayerName overwrites an entry in place, so a view LayerToName gave earlier for
 * that layer must not be kept past it.
 */
#include "platform/physics/LayerMask.h"

#include <array>
#include <string>

namespace mt {
namespace {

constexpr int kBuiltInCount = 6;  // layers 0..5 keep their names

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < kBuiltInCount || layer >= kLayerCount) return false;
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // An unknown name gives Of(-1), which is 0; "Water" and "UI" give 16 | 32 = 48.
    for (std::string_view n : names) mask |= Of(NameToLayer(n));
    return mask;
}

}  // namespace mt
