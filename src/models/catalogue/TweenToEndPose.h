#pragma once
// The behaviour several models share: the usual touch, no first start, and a last start that
// takes the model to an end pose (a hop, or a straight move) and hides it. A new model of this
// kind needs only a prefab: {"class": "TweenToEndPose", "fields": {"_endPose": "End",
// "_jumpPower": 1}}. The older models that have it are listed under their own class names,
// with their own name for the end-pose field and their own hop, so their prefab files name
// them as they always have:
//
//   TweenToEndPose::As("TweenBee", "_finalBeeTransformOfLastStartAnimation", 1.0f)
#include <string>
#include <string_view>

#include "models/ModelAnimationBase.h"
#include "models/ModelClass.h"

class TweenToEndPose : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields() { return FieldsNaming("_endPose"); }
    // The class list's entry for a model of this kind called `className`, whose end pose is the
    // field `poseField`, with the hop's power when the file gives none.
    static ModelClass As(std::string_view className, std::string_view poseField, float jumpPower);
    // The entry under its own name, for prefabs of new models; they are named by their prefab.
    static ModelClass Shared();

    ModelPose _endPose;
    float _jumpPower = 0;  // the hop's height; 0 moves straight there

protected:
    void InitializeSequenceStartLast() override;

private:
    static std::vector<ModelField> FieldsNaming(std::string poseField);
};
