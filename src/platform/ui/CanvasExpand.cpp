/*
 * Chooses a canvas's reference resolution and match axis from the screen's shape, on waking and
 * again each late update, so a resized or turned screen is picked up.
 */
#include "platform/ui/CanvasExpand.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

namespace mt {

void CanvasExpand::Awake() {
    if (const Canvas* canvas = gameObject().GetComponent<Canvas>()) _tallReference = canvas->referenceResolution;
    Apply();
}

void CanvasExpand::Apply() {
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (!canvas || Screen::width() <= 0 || Screen::height() <= 0) return;
    const bool wide = Screen::width() > Screen::height() && wideReference.x > 0 && wideReference.y > 0;
    // Stays zero until Awake has found a canvas, and the canvas's own reference is then left
    // alone.
    if (_tallReference.x > 0) canvas->referenceResolution = wide ? wideReference : _tallReference;
    const float screenAspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    const float referenceAspect = canvas->referenceResolution.x / canvas->referenceResolution.y;
    // A 1080 x 2400 screen (0.45) against 1080 x 1920 (0.5625) gives 0, matching the width.
    canvas->matchWidthOrHeight = screenAspect < referenceAspect ? 0.0f : 1.0f;
}

}  // namespace mt
