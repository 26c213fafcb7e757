#pragma once
// Layers 0..31 and masks of them (bit n set = layer n included).
#include <initializer_list>
#include <string_view>

namespace mt {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = ~0;
    static constexpr int kNothing = 0;

    static constexpr int Of(int layer) { return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << layer) : 0; }
    static constexpr bool Contains(int mask, int layer) { return (mask & Of(layer)) != 0; }

    // Built-in names: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5;
    // games may name the others. Unknown names read as -1.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    // Names a free or game layer; false for a built-in or out-of-range layer.
    static bool SetLayerName(int layer, std::string_view name);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace mt
