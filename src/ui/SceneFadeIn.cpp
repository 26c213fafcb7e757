/*
 * Fades the object's image to alpha 0 and then deactivates the object; raycasts go off first, so
 * touches pass through during the fade.
 */
#include "ui/SceneFadeIn.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

void SceneFadeIn::Start() {
    auto* image = gameObject().GetComponent<mt::ui::Image>();
    if (!image) return;
    image->raycastTarget = false;
    mt::GameObject* veil = &gameObject();
    mt::Tween::Fade(*image, 0, _duration)
        .SetEase(mt::Ease::InQuad)
        .OnComplete([veil] { veil->SetActive(false); })
        .SetLink(*this);
}
