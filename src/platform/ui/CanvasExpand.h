#pragma once
// Keeps the whole reference area of its canvas on screen whatever the screen's shape: screens
// narrower than the reference match its width (the canvas grows taller), wider ones match its
// height (the canvas grows wider). Elements anchored to the edges follow the real edges, and
// nothing laid out inside the reference area leaves the screen. A canvas may also name a
// reference for screens wider than tall (a portrait layout turned on its side keeps its sizes).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mt {

class CanvasExpand : public Component {
public:
    // Used instead of the canvas's own reference while the screen is wider than tall; none when 0.
    Vector2 wideReference{0, 0};

    void Awake() override;
    void LateUpdate() override { Apply(); }
    void Apply();

private:
    Vector2 _tallReference{0, 0};
};

}  // namespace mt
