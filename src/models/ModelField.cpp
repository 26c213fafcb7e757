/*
 * Supplies the rows that ForModel places ahead of a model class's own.
 */
#include "models/ModelField.h"

#include "models/ModelAnimationBase.h"

std::vector<ModelField> ModelField::BaseFields() {
    // Durations must lie within 0 to 60 seconds; the punch and shakes keep the helpers' default
    // ranges.
    return {
        Float("_durationMouseDownBase", &ModelAnimationBase::_durationMouseDownBase, 0.0f, 60.0f),
        Float("_durationFirstStartBase", &ModelAnimationBase::_durationFirstStartBase, 0.0f, 60.0f),
        Float("_durationSecondStartBase", &ModelAnimationBase::_durationSecondStartBase, 0.0f, 60.0f),
        Float("_durationRewindBase", &ModelAnimationBase::_durationRewindBase, 0.0f, 60.0f),
        Vector3("_punch", &ModelAnimationBase::_punch),
        Int("_vibtro", &ModelAnimationBase::_vibtro),
    };
}
