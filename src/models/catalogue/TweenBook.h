#pragma once
// A book cover that opens, takes in a sheet and closes; it is then swapped for the finished book, which drops into place.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"

class TweenBook : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenBook";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _paperAtBook;   // the sheet; shown first
    mt::Ref<mt::GameObject> _book;          // the finished book; shown at the swap
    mt::Ref<mt::GameObject> _bookFrontCover;  // the cover's lid
    // Labels faded out at the swap: nodes with a mesh whose own material fades (optional).
    std::vector<mt::Ref<mt::GameObject>> _images;
    mt::Ref<mt::GameObject> _finalBookCoverTransformOfFirstStartAnimation;       // first pose of the cover
    mt::Ref<mt::GameObject> _finalBookFrontCoverTransformOfFirstStartAnimation;  // rotation of the open lid
    mt::Ref<mt::GameObject> _finalPaperTransformOfFirstStartAnimation;           // where the sheet ends
    mt::Ref<mt::GameObject> _transformBookCoverAtZeroRotation;                   // rotation of the closed lid
    mt::Ref<mt::GameObject> _finalBookTransformOfFirstStartAnimation;            // end pose of the finished book
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;

    void Start() override;

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    mt::Vector3 _orginalRotation{0};
    mt::Vector3 _finalStartFirstPosition{0};
    mt::Vector3 _finalStartFirstRotation{0};
    mt::Vector3 _finalStartFirstPositionPaper{0};
    mt::Vector3 _finalStartFirstPositionBook{0};
    mt::Vector3 _finalStartFirstRotationBook{0};
    mt::Vector3 _finalStartFirstRotationCover{0};
    mt::Vector3 _orginalZeroCoverRotation{0};
};
