/*
 * Keeps the list of joined cells and the points of the line renderer in step.
 * StartDrawingCurrentLine adds a free end, the per-frame update moves it, and FinishLine pins it
 * to a cell and closes the segment until the next start. While a line is drawn with n joined cells
 * it has n + 1 points, or 2 before the first join. Without a renderer the list still works and the
 * point count reads 0.
 */
#include "board/LineManager.h"

#include "board/PlaceHolderProperties.h"
#include "platform/render/LineRenderer.h"

void LineManager::Awake() { _orderOfPlaceHoldersInCompleteLine.reserve(64); }

void LineManager::Update() { posCount = PointCount(); }

void LineManager::IncrementNumberOfPlaceHolders() {
    ++_numberOfPlaceHolders;
    // Room for every cell of the board, so a long path never grows the list mid-drag.
    if (_orderOfPlaceHoldersInCompleteLine.capacity() < static_cast<size_t>(_numberOfPlaceHolders))
        _orderOfPlaceHoldersInCompleteLine.reserve(static_cast<size_t>(_numberOfPlaceHolders) * 2);
}

void LineManager::StartDrawingCurrentLine(PlaceHolderProperties* placeHolder) {
    _placeHolderWhereCurrentLineStartedFrom = placeHolder;
    _isLineBeingDrawn = true;
    const mt::Vector3 position = placeHolder->transform().position();
    // Only a fresh path needs a fixed first point, which makes 2 points with the free end; later
    // segments start from the point already pinned.
    if (!_placeHolderWhereLastLineEnded) InitializeTheStartingPointOf_Complete_Line(position);
    InitializeTheEndingPointOf_Current_Line(position);
}

void LineManager::InitializeTheStartingPointOf_Complete_Line(const mt::Vector3& position) {
    SetPointCount(0);
    SetPointCount(1);
    SetPoint(0, position);
}

void LineManager::InitializeTheEndingPointOf_Current_Line(const mt::Vector3& position) {
    const int n = PointCount();
    SetPointCount(n + 1);
    SetPoint(n, position);
}

void LineManager::FinishLine(PlaceHolderProperties* placeHolder) {
    // The start cell enters the list with the first join, so a press alone leaves the path empty.
    if (!_placeHolderWhereLastLineEnded) _orderOfPlaceHoldersInCompleteLine.push_back(_placeHolderWhereCurrentLineStartedFrom);
    _orderOfPlaceHoldersInCompleteLine.push_back(placeHolder);
    FinishCurrentLine(placeHolder->transform().position());
    _placeHolderWhereLastLineEnded = placeHolder;
    _isLineBeingDrawn = false;
}

void LineManager::FinishCurrentLine(const mt::Vector3& position) {
    const int n = PointCount();
    if (n > 0) SetPoint(n - 1, position);
}

void LineManager::UpdatingPerFrameTheEndingPointOf_Current_Line(const mt::Vector3& mousePosition) {
    const int n = PointCount();
    if (n > 0) SetPoint(n - 1, mousePosition);
}

// Leaves the list of cells and the start cell in place: a merge still needs the path, and other
// callers follow with ClearPlaceHolderList.
void LineManager::DestroyOnlyLines() {
    _placeHolderWhereLastLineEnded = nullptr;
    SetPointCount(0);
    _isLineBeingDrawn = false;
    _isMaxNumberOfLinesReached = false;
}

// Cuts the path back to the cell at index and goes on drawing from it. For A, B, C, D and index 2,
// one cell goes and 5 points become 4: A, B, C and the free end.
void LineManager::DestroyOnlyTheLinesFromIndex(int index, PlaceHolderProperties* startPlaceHolder) {
    const int n = static_cast<int>(_orderOfPlaceHoldersInCompleteLine.size());
    const int removed = n - (index + 1);
    if (removed < 0) return;
    SetPointCount(PointCount() - removed);
    _orderOfPlaceHoldersInCompleteLine.resize(static_cast<size_t>(index + 1));
    _isMaxNumberOfLinesReached = false;
    _placeHolderWhereLastLineEnded = startPlaceHolder;
    _placeHolderWhereCurrentLineStartedFrom = startPlaceHolder;
    // Back at the first cell nothing is joined any more. The list is emptied because the next
    // FinishLine adds the start cell again, and it would otherwise be there twice.
    if (index == 0) {
        _placeHolderWhereLastLineEnded = nullptr;
        _orderOfPlaceHoldersInCompleteLine.clear();
    }
}

void LineManager::DestroyCurrentLine() {
    // After a join just the free end goes; before one, the start point goes with it.
    SetPointCount(PointCount() - (_placeHolderWhereLastLineEnded ? 1 : 2));
    _placeHolderWhereCurrentLineStartedFrom = nullptr;
    _isLineBeingDrawn = false;
}

void LineManager::CopyPath(std::vector<PlaceHolderProperties*>& out) const {
    out.assign(_orderOfPlaceHoldersInCompleteLine.begin(), _orderOfPlaceHoldersInCompleteLine.end());
}

int LineManager::PointCount() const {
    const mt::LineRenderer* line = _line.Get();
    return line ? line->positionCount() : 0;
}

mt::Vector3 LineManager::Point(int index) const {
    const mt::LineRenderer* line = _line.Get();
    return line ? line->GetPosition(index) : mt::Vector3{};
}

void LineManager::SetPointCount(int count) {
    if (mt::LineRenderer* line = _line.Get()) line->SetPositionCount(count);
}

void LineManager::SetPoint(int index, const mt::Vector3& position) {
    if (mt::LineRenderer* line = _line.Get()) line->SetPosition(index, position);
}

void LineManager::ChangeColorOfLine(const mt::Color& color) {
    if (mt::LineRenderer* line = _line.Get()) {
        line->startColor = color;
        line->endColor = color;
    }
}

mt::Color LineManager::LineColor() const {
    const mt::LineRenderer* line = _line.Get();
    return line ? line->startColor : mt::Color{};
}
