#pragma once
// Keeps the whole reference area of its canvas on screen whatever the screen's shape: screens
// narrower than the reference match its width (the canvas grows taller), wider ones match its
// height (the canvas grows wider). Elements anchored to the edges follow the real edges, and
// nothing laid out inside the reference area leaves the screen.
#include "platform/core/Component.h"

namespace mt {

class CanvasExpand : public Component {
public:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

}  // namespace mt
