#pragma once
// A bucket of water that rocks on its bottom rims when touched, the water slopping with it, and
// whose water sinks and flattens in the last start.
#include <vector>

#include "models/ModelAnimationBase.h"
#include "platform/tween/Ease.h"

namespace mt {
class Tween;
}

class TweenBucket : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    ModelPose _transformOfFirstPointToRotateAround;   // a bottom rim
    ModelPose _transformOfSecondPointToRotateAround;  // the other bottom rim
    mt::Ref<mt::GameObject> _waterTransfrom;
    float _rotationAngle = 30;  // degrees
    mt::Ease _easeFirst = mt::Ease::Linear;
    mt::Ease _easeSecond = mt::Ease::OutBounce;
    float _yPositionOfWater = -0.532f;
    mt::Vector3 _scaleOfWater{0.6f, 0.02f, 0.6f};

    // The angle turned so far about the current pivot, degrees (0 at rest).
    float AnglePreviousUpdate() const { return _anglePreviousUpdate; }
    const mt::Vector3& PositionOfPointCurrentlyRotatingAt() const { return _positionOfPointCurrentlyRotatingAt; }

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartLast() override;

private:
    // A rocking tween: the angle from where it stands when the tween starts to finalAngle.
    mt::Tween SetTweenToRotateAroundAPoint(float finalAngle, float duration, mt::Ease ease);
    void RotateAtPointPerTweenUpdate(float angleCurrentUpdate);
    // The water's local move, rotation (and scale) alongside a rocking tween, with its length
    // and ease.
    void JoinTweensForWaterTransform(float duration, mt::Ease ease, const mt::Vector3& endValueOfPosition,
                                     const mt::Vector3& endValueOfRotation, const mt::Vector3& endValueOfScale,
                                     bool isScaleChange, mt::Sequence& sequence);
    void JoinWaterSlop(float duration, mt::Ease ease, const mt::Vector3& position, const mt::Vector3& rotation,
                       const mt::Vector3& scale, bool isScaleChange, mt::Sequence& sequence);

    float _initialAngle = 0;
    float _anglePreviousUpdate = 0;
    mt::Vector3 _originalWaterPostion{0};
    mt::Vector3 _orginalWaterRotation{0};
    mt::Vector3 _originalWaterScale{1};
    mt::Vector3 _positionOfPointCurrentlyRotatingAt{0};
    // Start angle of each rocking tween, read each time it starts (see the .cpp).
    std::vector<float> _rockFrom;
};
