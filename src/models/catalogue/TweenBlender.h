#pragma once
// A blender: its lid opens, watermelon pieces jump in while their rinds drop away, the lid
// closes, the blender shakes and red juice shows.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/physics/Rigidbody.h"

class TweenBlender : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenBlender";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _watermelonAtBlender;  // shown first
    mt::Ref<mt::GameObject> _blenderCap;           // the lid, turned about its local X
    std::vector<mt::Ref<mt::GameObject>> _melonRedPartsAtBlender;
    std::vector<mt::Ref<mt::Rigidbody>> _greenRigidbodies;  // entry i is the rind of red piece i
    mt::Ref<mt::GameObject> _redJuice;
    mt::Ref<mt::GameObject> _finalFirstAnimationRedPartTransform;  // where the red pieces land
    mt::Ref<mt::GameObject> _finalBlenderTransformOfLastStartAnimation;
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;
    float _redPartScale = 0.8f;
    float _blenderCapAngle = 155.0f;  // degrees
    float _shakeStrength = 10.0f;     // degrees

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
