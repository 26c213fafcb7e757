#pragma once
// The level editor's screen: the board drawn as the game draws it (pockets, balls or dice,
// numbers, models), edited with a finger — a tap cycles a place through the ids 1 to 12, a hole
// and off; a drag paints the places it crosses with the id it started on — and the tools below
// it (beside it in landscape): rows and columns, side or diagonal neighbours, ball or dice, small
// or large numbers, a model per id from a strip of the gallery's live models, Play, Share and
// Save. Beside the board it says whether the board can be won, or why not, its rating and its
// winning first paths. Every change is kept under "Editor Level" at once.
#include <string>
#include <vector>

#include "content/EditorBoard.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace mt {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace mt

class LevelEditor : public mt::Component {
public:
    static constexpr const char* kSceneName = "editor";

    // Where each interface element goes; the layout follows the screen's shape.
    enum class Slot {
        Back, Title, RowsLess, RowsValue, RowsMore, ColsLess, ColsValue, ColsMore, Neighbours, Style, Numbers,
        IdLess, IdValue, IdMore, ModelsBack, Strip, ModelsOn, Play, Share, Save, Verdict, Rating, FirstPaths, Link,
    };
    struct Element {
        Slot slot;
        mt::Ref<mt::RectTransform> rect;
        mt::Ref<mt::ui::Text> text;  // its words (a button's label), if any
    };

    // Scene settings.
    mt::Ref<mt::Camera> _boardCamera;
    mt::Ref<mt::Camera> _stripCamera;
    mt::Ref<mt::Canvas> _canvas;
    std::vector<Element> _elements;
    std::vector<mt::Ref<mt::ui::Button>> _thumbs;  // over the strip, one per model shown
    std::vector<mt::Ref<mt::ui::Image>> _thumbFrames;

    // The board being edited for this run of the app: read from "Editor Level" at first use
    // (a missing or bad one gives the starter board).
    static EditorBoard& Board();
    // A fresh start of the app reads it from storage again.
    static void Forget();
    // Opens the editor's scene.
    static void Open();
    static LevelEditor* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The buttons.
    void ChangeRows(int by);
    void ChangeCols(int by);
    void ToggleNeighbours();
    void ToggleStyle();
    void ToggleNumbers();
    void ChangeSelectedId(int by);
    void PageModels(int by);
    void ChooseModel(int thumb);
    void Play();
    void Share();
    void Save();
    void Back();

    // The board's places on screen and what the editor says, for the state record.
    struct Place {
        int row, col, value;
        float x, y;  // screen pixels, bottom-left origin
    };
    std::vector<Place> Places() const;
    const EditorBoard::Verdict& verdict() const { return _verdict; }
    int selectedId() const { return _selectedId; }
    const std::string& link() const { return _link; }
    // The model names the strip offers, "" (none) first.
    static const std::vector<std::string>& StripModels();

private:
    void Changed(bool wholeBoard);
    void BuildBoard();
    void BuildPlace(int row, int col);
    void BuildStrip();
    void Layout();
    void Refresh();
    bool PlaceUnder(const mt::Vector2& pointer, int& row, int& col) const;
    Element* Find(Slot slot);
    void SetText(Slot slot, const std::string& text);
    mt::Vector3 PlacePosition(int row, int col) const;

    mt::Ref<mt::GameObject> _boardRoot;
    std::vector<mt::Ref<mt::GameObject>> _placeObjects;  // row * kMaxSide + col
    mt::Ref<mt::GameObject> _stripRoot;
    std::vector<mt::Ref<mt::GameObject>> _stands;
    EditorBoard::Verdict _verdict;
    int _selectedId = 1;
    int _stripStart = 0;  // first model of the strip's page
    int _stripCount = 0;  // models the strip shows
    std::string _link;
    int _laidOutWidth = 0, _laidOutHeight = 0;
    // The finger on the board: where it went down, the value it paints, whether it moved on.
    int _pressRow = -1, _pressCol = -1, _lastRow = -1, _lastCol = -1;
    int _paintValue = 0;
    bool _painting = false;
    float _turn = 0;
};
