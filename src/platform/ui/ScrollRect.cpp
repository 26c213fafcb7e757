#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"

namespace mt::ui {
namespace {
constexpr float kStopSpeed = 20;    // units per second: slower than this the flight ends
constexpr float kClickSpeed = 300;  // a press on a list faster than this only stops it
}  // namespace

float ScrollRect::position() const {
    const RectTransform* c = content.Get();
    return c ? c->anchoredPosition.y : 0;
}

void ScrollRect::SetPosition(float units) {
    if (RectTransform* c = content.Get()) c->anchoredPosition.y = units;
}

float ScrollRect::range() const {
    const RectTransform* c = content.Get();
    const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
    if (!c || !viewport) return 0;
    return std::max(0.0f, c->rect().size().y - viewport->rect().size().y);
}

bool ScrollRect::moving() const { return std::fabs(_velocity) > kClickSpeed; }

float ScrollRect::UnitsPerPixel() const {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return scale > 0 ? 1.0f / scale : 1.0f;
}

float ScrollRect::ThresholdPixels() const { return dragThreshold / UnitsPerPixel(); }

void ScrollRect::OnPress() { _velocity = 0; }

void ScrollRect::BeginDrag(const Vector2& screen) {
    _dragging = true;
    _lastY = screen.y;
    _velocity = 0;
}

void ScrollRect::Drag(const Vector2& screen) {
    if (!_dragging) return;
    float delta = (screen.y - _lastY) * UnitsPerPixel();
    _lastY = screen.y;
    const float at = position();
    if (at < 0 || at > range()) delta *= overPull;
    SetPosition(at + delta);
    // The speed of the last moments of the drag, which a flick leaves the list with.
    const float dt = Time::deltaTime();
    if (dt > 0) _velocity += (delta / dt - _velocity) * std::min(1.0f, dt * 10);
}

void ScrollRect::EndDrag() { _dragging = false; }

void ScrollRect::LateUpdate() {
    // A finger held still brings the speed down (each drag step), so lifting it throws nothing.
    if (_dragging) return;
    const float dt = Time::deltaTime();
    const float at = position();
    const float end = std::clamp(at, 0.0f, range());
    if (at != end) {
        // Past an end: back to it, the flight over.
        _velocity = 0;
        const float next = at + (end - at) * std::min(1.0f, dt * springBack);
        SetPosition(std::fabs(next - end) < 0.5f ? end : next);
        return;
    }
    if (_velocity == 0) return;
    _velocity *= std::pow(decelerationRate, dt);
    if (std::fabs(_velocity) < kStopSpeed) _velocity = 0;
    // A flight that passes an end stops there and springs back (above).
    SetPosition(at + _velocity * dt);
}

}  // namespace mt::ui
