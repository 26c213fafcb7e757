/*
 * Chooses again after each frame's updates which side the canvas matches, so a changed screen
 * shape is picked up.
 */
#include "platform/ui/CanvasExpand.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

namespace mt {

void CanvasExpand::Apply() {
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (!canvas || Screen::width() <= 0 || Screen::height() <= 0) return;
    const float screenAspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    const float referenceAspect = canvas->referenceResolution.x / canvas->referenceResolution.y;
    // A 1080 x 2400 screen has aspect 0.45, below the reference 0.5625, so the width is matched.
    canvas->matchWidthOrHeight = screenAspect < referenceAspect ? 0.0f : 1.0f;
}

}  // namespace mt
