/*
 * Sends a model to its end pose at the last start, by a jump or a straight move, and then hides
 * it. One component serves many model classes: As makes a class entry with its own name, pose
 * field and jump power, while Shared makes one under the component's own name.
 */
#include "models/catalogue/TweenToEndPose.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenToEndPose::FieldsNaming(std::string poseField) {
    return ModelField::ForModel({
        ModelField::Pose(std::move(poseField), &TweenToEndPose::_endPose),
        ModelField::Float("_jumpPower", &TweenToEndPose::_jumpPower, 0.0f, 10.0f),
    });
}

// The creator keeps className as a view and reads it whenever a model is made, so its characters
// must outlive the returned entry, as a literal's do. The pose field's name is copied into a
// string at once.
ModelClass TweenToEndPose::As(std::string_view className, std::string_view poseField, float jumpPower) {
    return {className,
            [className, jumpPower](mt::GameObject& o) -> mt::Component* {
                auto* model = o.AddComponent<TweenToEndPose>();
                model->SetModelClassName(className);
                model->_jumpPower = jumpPower;
                return model;
            },
            FieldsNaming(std::string(poseField)), true};
}

ModelClass TweenToEndPose::Shared() {
    ModelClass shared = ModelClass::Of<TweenToEndPose>("TweenToEndPose");
    shared.namedByPrefab = true;
    return shared;
}

void TweenToEndPose::InitializeSequenceStartLast() {
    const float d = _durationSecondStartBase;
    // A power of 0 picks the straight move. Both kinds take d seconds, so the joined turn ends
    // together with either.
    mt::Tween go = _jumpPower > 0 ? mt::Tween::Jump(transform(), _endPose.position, _jumpPower, 0, d)
                                  : mt::Tween::Move(transform(), _endPose.position, d);
    _sequenceStartLastAnimation.Append(std::move(go))
        .Join(mt::Tween::Rotate(transform(), _endPose.rotation, d))
        .AppendCallback([this] { gameObject().SetActive(false); });
}
