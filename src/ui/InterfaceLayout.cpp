/*
 * Sets the frames' anchors and the cards' scale from the screen's present shape, keeping no state
 * between calls; a square screen counts as portrait.
 */
#include "ui/InterfaceLayout.h"

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

bool InterfaceLayout::IsWide() { return mt::Screen::width() > mt::Screen::height(); }

void InterfaceLayout::Apply() {
    const bool wide = IsWide();
    for (const mt::Ref<mt::RectTransform>& ref : _frames) {
        mt::RectTransform* frame = ref.Get();
        if (!frame) continue;
        if (wide) {
            // Both anchors lie on the left edge, so sizeDelta.x is the column's true width, while
            // a sizeDelta.y of 0 spans the full height.
            frame->anchorMin = {0, 0};
            frame->anchorMax = {0, 1};
            frame->pivot = {0, 0.5f};
            frame->anchoredPosition = {0, 0};
            frame->sizeDelta = {kColumnWidth, 0};
        } else {
            frame->Stretch();
            frame->pivot = {0.5f, 0.5f};
        }
    }
    for (const mt::Ref<mt::RectTransform>& ref : _cards)
        if (mt::RectTransform* card = ref.Get()) card->transform().SetLocalScale(mt::Vector3(wide ? kWideCardScale : 1.0f));
}
