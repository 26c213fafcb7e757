#pragma once
// Easing curves: map a tween's normalised time (0 to 1) to its progress. The standard set,
// looked up by enum or by name ("OutQuad"). Every tween uses OutQuad unless told otherwise.
#include <cstdint>
#include <optional>
#include <string_view>

namespace mt {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Count
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress at normalised time t in [0, 1]. Elastic and Back overshoot outside [0, 1] on purpose.
float EaseValue(Ease ease, float t);
// "OutQuad" -> Ease::OutQuad; letters must match exactly. Unknown names give nothing.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace mt
