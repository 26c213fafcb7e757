#pragma once
// A book cover that opens, takes in a sheet and closes; it is then swapped for the finished book, which drops into place.
#include <vector>

#include "models/ModelAnimationBase.h"

class TweenBook : public ModelAnimationBase {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _paperAtBook;   // the sheet; shown first
    mt::Ref<mt::GameObject> _book;          // the finished book; shown at the swap
    mt::Ref<mt::GameObject> _bookFrontCover;  // the cover's lid
    // Labels faded out at the swap: nodes with a mesh whose own material fades (optional).
    std::vector<mt::Ref<mt::GameObject>> _images;
    ModelPose _finalBookCoverTransformOfFirstStartAnimation;       // first pose of the cover
    ModelPose _finalBookFrontCoverTransformOfFirstStartAnimation;  // rotation of the open lid
    ModelPose _finalPaperTransformOfFirstStartAnimation;           // where the sheet ends
    ModelPose _transformBookCoverAtZeroRotation;                   // rotation of the closed lid
    ModelPose _finalBookTransformOfFirstStartAnimation;            // end pose of the finished book

    void Start() override;

protected:
    void InitializeSequenceStartFirst() override;
};
