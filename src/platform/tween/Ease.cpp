/*
 * Ties the easing enum to its text names through one table indexed by the enum's value, and passes
 * evaluation on to the inline curves.
 */
#include "platform/tween/Ease.h"

#include <array>

#include "platform/tween/EaseCurves.h"

namespace mt {
namespace {

// The order must match the enum exactly: OutQuad has value 5 and its name sits at index 5. A new
// curve needs its name at the same position.
constexpr std::array<std::string_view, static_cast<size_t>(Ease::Count)> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float EaseValue(Ease ease, float t) { return detail::EaseCurve(ease, t); }

std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

// Count or a value beyond it gives "Linear", matching the curve such a value is evaluated with.
std::string_view EaseName(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

}  // namespace mt
