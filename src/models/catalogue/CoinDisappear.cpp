/*
 * Starts a quarter-second fade to alpha 0 at each new collision; without a mesh renderer nothing
 * happens.
 */
#include "models/catalogue/CoinDisappear.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

void CoinDisappear::OnCollisionEnter(const mt::Collision& /*collision*/) {
    if (auto* r = gameObject().GetComponent<mt::MeshRenderer>()) mt::Tween::Fade(*r, 0, 0.25f);
}
