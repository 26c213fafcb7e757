#pragma once
// A sheet on which a pen writes three inked strokes; the written sheet is then swapped in, and later moves to an end pose and is hidden.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

class TweenPaper : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenPaper";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _penMainAtPaper;  // the pen; shown first
    mt::Ref<mt::GameObject> _paper;           // the written sheet; shown at the swap
    mt::Ref<mt::ParticleSystem> _inkParticle;
    float _loopSpeedPen = 0.05f;              // seconds of one swing of the pen's wiggle
    mt::Ref<mt::GameObject> _finalOnlyPaperTransformOfFirstStartAnimation;  // first pose of the sheet
    mt::Ref<mt::GameObject> _finalPaperTransformOfFirstStartAnimation;      // rotation of the written sheet
    // The pen before the second and third strokes, and its end pose (at least three).
    std::vector<mt::Ref<mt::GameObject>> _penTransformsForFirstAnimation;
    mt::Ref<mt::GameObject> _finalPaperTransformOfLastStartAnimation;       // end pose of the written sheet

    // The pen's wiggle, a stand-alone tween played and paused by the first start.
    const mt::Tween& Wiggle() const { return _wiggle; }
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
    mt::Vector3 _finalStartFirstPositionOnlyPaper{0};
    mt::Vector3 _finalStartFirstRotationOnlyPaper{0};
    mt::Vector3 _finalStartFirstRotationPaper{0};
    mt::Vector3 _finalStartLasttPositionPaper{0};
    mt::Vector3 _finalStartLastRotationPaper{0};
    mt::Tween _wiggle;

    void AppendStroke(mt::GameObject& pen);
};
