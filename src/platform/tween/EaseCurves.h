/*
 * Computes each easing curve from a few shared shapes. EaseCurve picks the formula; Out forms are
 * mirrored into In forms as 1 - f(1 - t), and InOut forms squeeze an In and an Out half into 0 to
 * 0.5 and 0.5 to 1, meeting at 0.5. Input is not clamped, so callers keep t within 0 to 1.
 */
#pragma once
// The easing formulas, inline so the tween update loop can fold them into its own code.
#include <algorithm>
#include <cmath>

#include "platform/tween/Ease.h"

namespace mt::detail {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kHalfPi = kPi * 0.5f;
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness that meet at height 1, where the bounces hit. The first
// arrives at t = 1/2.75, as 7.5625 is 2.75 squared; the later ones dip to 0.75, 0.9375 and
// 0.984375. For t = 0.5 the second applies: t becomes about -0.045 and the result is about 0.766.
inline float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

inline float OutElastic(float t, float period) {
    if (t <= 0.0f) return 0.0f;
    // The decaying wave has not quite died out at the end: with period 0.3 the formula would give
    // about 1.0005 at t = 1.
    if (t >= 1.0f) return 1.0f;
    // A quarter-period shift puts the sine at -1 for t = 0, so the curve starts at 0.
    const float s = period / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

// Power curves share one shape: In = t^n, Out mirrors it, InOut joins the two halves.
inline float InPow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
inline float OutPow(float t, int n) { return 1.0f - InPow(1.0f - t, n); }
// With n = 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
inline float InOutPow(float t, int n) {
    return t < 0.5f ? 0.5f * InPow(2.0f * t, n) : 1.0f - 0.5f * InPow(2.0f - 2.0f * t, n);
}

inline float EaseCurve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return InPow(t, 2);
        // Same as 1 - (1 - t)^2, without the helper calls; t = 0.5 gives 0.75.
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // The power alone would start at 2^-10, about 0.001, so the end point is pinned to exactly
        // 0; OutExpo pins 1 likewise.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        // The max keeps a t slightly over 1 from putting a negative number under the root, which
        // would give NaN.
        case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)))
                            : 0.5f * (std::sqrt(std::max(0.0f, 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t))) + 1.0f);
        case Ease::InElastic: return 1.0f - OutElastic(1.0f - t, kElasticPeriod);
        case Ease::OutElastic: return OutElastic(t, kElasticPeriod);
        case Ease::InOutElastic: {
            constexpr float p = kElasticPeriod * 1.5f;
            return t < 0.5f ? 0.5f * (1.0f - OutElastic(1.0f - 2.0f * t, p)) : 0.5f * (1.0f + OutElastic(2.0f * t - 1.0f, p));
        }
        // Negative early on, which is the pull back: t = 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            // Halving the curve would halve its overshoot; the larger factor keeps the dip at
            // about 0.1, as in InBack.
            constexpr float s = kBackOvershoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * (u * u * ((s + 1.0f) * u - s));
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
        case Ease::Count: break;
    }
    // Reached for Count or a value outside the enum, which then behave as Linear.
    return t;
}

}  // namespace mt::detail
