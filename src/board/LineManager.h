#pragma once
// Keeps the path (the cells joined since the finger went down, in order) and draws it as one line
// through their centres with a free end under the finger.
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace mt {
class LineRenderer;
}
class PlaceHolderProperties;

class LineManager : public mt::Component {
public:
    // Scene setting.
    mt::Ref<mt::LineRenderer> _line;
    int posCount = 0;

    void Awake() override;
    void Update() override;

    void IncrementNumberOfPlaceHolders();
    void StartDrawingCurrentLine(PlaceHolderProperties* placeHolder);
    void FinishLine(PlaceHolderProperties* placeHolder);
    void UpdatingPerFrameTheEndingPointOf_Current_Line(const mt::Vector3& mousePosition);
    void DestroyOnlyLines();
    void ClearPlaceHolderList() { _orderOfPlaceHoldersInCompleteLine.clear(); }
    void DestroyOnlyTheLinesFromIndex(int index, PlaceHolderProperties* startPlaceHolder);
    void DestroyCurrentLine();
    void ChangeColorOfLine(const mt::Color& color);

    bool IsLineBeingDrawn() const { return _isLineBeingDrawn; }
    bool IsMaxNumberOfLinesReached() const { return _isMaxNumberOfLinesReached; }
    PlaceHolderProperties* PlaceHolderWhereCurrentLineStartedFrom() const { return _placeHolderWhereCurrentLineStartedFrom; }
    PlaceHolderProperties* PlaceHolderWhereLastLineEnded() const { return _placeHolderWhereLastLineEnded; }
    // The path as a new array, in drawing order.
    std::vector<PlaceHolderProperties*> OrderOfPlaceHoldersInCompleteLineInArray() const {
        return _orderOfPlaceHoldersInCompleteLine;
    }
    // The same without a copy, into a buffer the caller keeps.
    void CopyPath(std::vector<PlaceHolderProperties*>& out) const;
    std::span<PlaceHolderProperties* const> Path() const { return _orderOfPlaceHoldersInCompleteLine; }

    mt::Color LineColor() const;
    int NumberOfPlaceHolders() const { return _numberOfPlaceHolders; }
    int PointCount() const;
    mt::Vector3 Point(int index) const;

private:
    void InitializeTheStartingPointOf_Complete_Line(const mt::Vector3& position);
    void InitializeTheEndingPointOf_Current_Line(const mt::Vector3& position);
    void FinishCurrentLine(const mt::Vector3& position);
    void SetPointCount(int count);
    void SetPoint(int index, const mt::Vector3& position);

    int _numberOfPlaceHolders = 0;
    bool _isLineBeingDrawn = false;
    bool _isMaxNumberOfLinesReached = false;
    // Cells of this scene; the path lives no longer than they do.
    PlaceHolderProperties* _placeHolderWhereCurrentLineStartedFrom = nullptr;
    PlaceHolderProperties* _placeHolderWhereLastLineEnded = nullptr;
    std::vector<PlaceHolderProperties*> _orderOfPlaceHoldersInCompleteLine;
};
