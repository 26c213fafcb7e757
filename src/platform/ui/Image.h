#pragma once
// An interface picture filling its rectangle: a sprite from the data folder tinted by the
// colour, or a plain coloured rectangle when no sprite is named.
#include <string>

#include "platform/ui/Graphic.h"

namespace mt::ui {

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}

    std::string sprite;
    // Fits the sprite inside the rectangle keeping its width to height ratio.
    bool preserveAspect = false;
};

}  // namespace mt::ui
