/*
 * Multiplies the node's local position and rotation by the inverse of its parent's local rotation,
 * once, on Awake.
 */
#include "models/catalogue/StandOnBoard.h"

#include "platform/core/GameObject.h"

void StandOnBoard::Awake() {
    mt::Transform* holder = transform().parent();
    if (!holder) return;
    // A holder leaning 30 degrees about X gives -30 here, and the two cancel.
    const mt::Quaternion undo = glm::inverse(holder->localRotation());
    transform().SetLocalPosition(undo * transform().localPosition());
    transform().SetLocalRotation(undo * transform().localRotation());
}
