#pragma once
// A sheet on which a pen writes three inked strokes; the written sheet is then swapped in, and later moves to an end pose and is hidden.
#include <vector>

#include "models/ModelAnimationBase.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

class TweenPaper : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _penMainAtPaper;  // the pen; shown first
    mt::Ref<mt::GameObject> _paper;           // the written sheet; shown at the swap
    mt::Ref<mt::ParticleSystem> _inkParticle;
    float _loopSpeedPen = 0.05f;              // seconds of one swing of the pen's wiggle
    ModelPose _finalOnlyPaperTransformOfFirstStartAnimation;  // first pose of the sheet
    ModelPose _finalPaperTransformOfFirstStartAnimation;      // rotation of the written sheet
    // The pen before the second and third strokes, and its end pose (at least three).
    std::vector<mt::Ref<mt::GameObject>> _penTransformsForFirstAnimation;
    ModelPose _finalPaperTransformOfLastStartAnimation;       // end pose of the written sheet

    // The pen's wiggle, a stand-alone tween played and paused by the first start.
    const mt::Tween& Wiggle() const { return _wiggle; }

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

    // The wiggle goes back to its start, paused, as the first play found it.
    void ReplayBegins(bool first) override {
        if (first) _wiggle.Restart().Pause();
    }

private:
    mt::Tween _wiggle;

    void AppendStroke(mt::GameObject& pen);
};
