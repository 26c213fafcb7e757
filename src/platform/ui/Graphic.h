#pragma once
// Base of the visible interface elements (images, texts): a colour, and whether the element
// catches pointer presses. Needs a RectTransform on the same object for its rectangle.
// Graphic, Image and Text live in mt::ui, apart from the engine's other image types.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace mt::ui {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
};

}  // namespace mt::ui
