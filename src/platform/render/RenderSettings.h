#pragma once
// Scene-wide lighting values: the ambient colour and the light used when no Light is placed.
#include "platform/core/Math.h"

namespace mt {

struct RenderSettings {
    // Sky and ground ambient: surfaces facing up take the sky colour, facing down the ground's.
    static inline Color ambientSky{0.55f, 0.56f, 0.60f, 1};
    static inline Color ambientGround{0.36f, 0.34f, 0.35f, 1};
    // Direction the default light travels (from the upper left, towards the board).
    static inline Vector3 defaultLightDirection{0.35f, -0.85f, 0.40f};
    static inline Color defaultLightColor{1, 0.98f, 0.94f, 1};
    static inline float defaultLightIntensity = 0.6f;
};

}  // namespace mt
