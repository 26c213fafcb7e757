#pragma once
// Text in the world, laid out in the object's XY plane and read from -Z (like a sprite).
// One line is characterSize * fontSize / 10 world units high before the object's scale.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace mt {

// Which point of the text block sits on the object's origin.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer {
public:
    TextMesh() : Renderer(RendererKind::Text) {}
    explicit TextMesh(std::string initial) : Renderer(RendererKind::Text), text(std::move(initial)) {}

    std::string text;  // UTF-8; '\n' breaks lines
    Color color{1, 1, 1, 1};
    float characterSize = 1.0f;
    int fontSize = 10;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    // A font file in the data folder's fonts, without ".ttf".
    std::string font = "Comfortaa-Bold";
    // A rim around every letter; width 0..1 of the widest the font allows (about 0.12 lines).
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    // Off by default, as world text usually is: a number placed inside its ball still shows.
    bool depthTest = false;

    float lineHeight() const { return characterSize * static_cast<float>(fontSize) / 10.0f; }
};

}  // namespace mt
