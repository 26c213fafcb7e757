/*
 * Adds a position punch on the branch's touch layer to the mouse-down sequence; without a branch
 * it adds nothing.
 */
#include "models/catalogue/TweenBall.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void TweenBall::InitializeSequenceMouseDown() {
    if (mt::GameObject* branch = _branchTransform.Get())
        _sequenceMouseDownBase.Append(mt::Tween::PunchPosition(TouchLayer(*branch), _punch, _durationMouseDownBase, _vibtro, 1.0f));
}
