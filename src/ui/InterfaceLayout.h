#pragma once
// Turns a level's interface with the screen. On a screen taller than wide its frames fill the
// canvas: the bars lie across the top and the bottom with the board between them. On a screen
// wider than tall they stand as a column at the left edge, as wide as the portrait canvas, and
// the board has the rest, top to bottom; the cards (the win's, a teaching card) shrink to the
// shorter height.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/LevelPlaces.h"

namespace mt {
class RectTransform;
}

class InterfaceLayout : public mt::Component {
public:
    // The column's width on a wide screen, in canvas units (the canvas's wide reference): the
    // portrait reference's width.
    static constexpr float kColumnWidth = LevelPlaces::kReferenceWidth;
    // The win screen's content on a wide screen, scaled about the screen's centre.
    static constexpr float kWideCardScale = 0.62f;

    // Scene settings.
    std::vector<mt::Ref<mt::RectTransform>> _frames;
    std::vector<mt::Ref<mt::RectTransform>> _cards;

    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
    static bool IsWide();
};
