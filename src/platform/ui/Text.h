#pragma once
// Interface text laid out inside its rectangle, wrapped at its width.
#include <string>

#include "platform/render/TextMesh.h"
#include "platform/ui/Graphic.h"

namespace mt::ui {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string initial) : text(std::move(initial)) { raycastTarget = false; }

    std::string text;  // UTF-8; '\n' breaks lines
    float fontSize = 48;  // canvas units: the height of one line
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    std::string font = "Comfortaa-Bold";
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;  // 0..1 of the widest the font allows
};

}  // namespace mt::ui
