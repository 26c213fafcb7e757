/*
 * Loops a hand image along a list of world points. Update advances _time and wraps it at
 * CycleLength, PointAt turns the time into a position, a press amount and an opacity, and Place
 * puts these on the element. Enabling starts the cycle over. CycleLength and PointAt must count
 * the same phases: fade, hold, slide, hold, fade.
 */
#include "ui/HandTrail.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr float kFade = 0.2f;
constexpr float kPressedScale = 0.86f;

float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void HandTrail::OnEnable() {
    _time = 0;
    Place();
}

void HandTrail::Update() {
    _time += mt::Time::deltaTime();
    const float cycle = CycleLength();
    if (cycle > 0 && _time >= cycle) _time = std::fmod(_time, cycle);
    Place();
}

float HandTrail::CycleLength() const {
    // Four points make three steps; a lone point still gets one step of time, for the tap.
    const size_t steps = _points.size() > 1 ? _points.size() - 1 : 1;
    return 2 * kFade + 2 * holdAtEnds + static_cast<float>(steps) * secondsPerStep;
}

// Fade in, press on the first cell, slide, lift on the last, fade out.
mt::Vector3 HandTrail::PointAt(float t, float& press, float& alpha) const {
    press = 0;
    alpha = 1;
    if (t < kFade) {
        alpha = t / kFade;
        return _points.front();
    }
    t -= kFade;
    if (t < holdAtEnds) {
        // The press is complete after 60% of the hold: with holdAtEnds 0.5, at t = 0.3. A zero
        // hold never gets here, so nothing is divided by zero.
        press = Smooth(std::min(1.0f, t / (holdAtEnds * 0.6f)));
        return _points.front();
    }
    t -= holdAtEnds;
    const size_t steps = _points.size() > 1 ? _points.size() - 1 : 0;
    const float slide = static_cast<float>(steps > 0 ? steps : 1) * secondsPerStep;
    if (t < slide) {
        if (steps == 0) {  // a tap: press and let go in place
            press = 1 - Smooth(t / slide);
            return _points.front();
        }
        press = 1;
        const float along = t / secondsPerStep;
        // Rounding may bring along up to steps; the cap keeps i + 1 inside _points.
        const size_t i = std::min(steps - 1, static_cast<size_t>(along));
        // Eases each step on its own, so the hand slows at every point: along 2.25 gives i = 2 and
        // f = 0.156.
        const float f = Smooth(std::clamp(along - static_cast<float>(i), 0.0f, 1.0f));
        return glm::mix(_points[i], _points[i + 1], f);
    }
    t -= slide;
    if (t < holdAtEnds) {
        press = steps > 0 ? 1 - Smooth(std::min(1.0f, t / (holdAtEnds * 0.6f))) : 0;
        return _points.back();
    }
    t -= holdAtEnds;
    alpha = std::max(0.0f, 1 - t / kFade);
    return _points.back();
}

void HandTrail::Place() {
    mt::RectTransform* rt = gameObject().GetComponent<mt::RectTransform>();
    const mt::Canvas* canvas = rt ? rt->canvas() : nullptr;
    const mt::Camera* camera = mt::Camera::main();
    // PointAt reads front() and back(), so an empty list must stop here.
    if (!rt || !canvas || !camera || _points.empty()) return;
    float press = 0, alpha = 1;
    const mt::Vector3 world = PointAt(_time, press, alpha);
    const mt::Vector3 screen = camera->WorldToScreenPoint(world);
    // Screen pixels back to canvas units; the canvas maps onto the screen without turning.
    const mt::Vector2 origin = canvas->CanvasToScreen({0, 0});
    const float pixelsPerUnit = canvas->CanvasToScreen({1, 0}).x - origin.x;
    if (pixelsPerUnit <= 0) return;
    rt->anchoredPosition = (mt::Vector2(screen) - origin) / pixelsPerUnit;
    // A full press gives 0.86, half a press 0.93.
    const float scale = 1 - (1 - kPressedScale) * press;
    transform().SetLocalScale({scale, scale, 1});
    if (auto* image = gameObject().GetComponent<mt::ui::Image>()) image->color.a = alpha;
}
