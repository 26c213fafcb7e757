#pragma once
// A tree whose hive is jolted, shakes and shrinks, then moves to an end pose and is hidden.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"

class TweenTree : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenTree";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _hive;
    mt::Ref<mt::GameObject> _finalHiveTransformOfLastStartAnimation;  // the hive's end pose
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    mt::Vector3 _orginalRotation{0};
    mt::Vector3 _finalStartLastPosition{0};
    mt::Vector3 _finalStartLastRotation{0};
};
