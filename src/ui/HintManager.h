#pragma once
// The hint of the bottom bar: from the board as it stands, the puzzle library's solver finds the
// next path of a winning line, and a hand traces it cell by cell, again and again, until the
// next press. When no win is left it says so and points at undo; a board above the solver's cap
// gets its own words at once. A few hints an attempt (the button shows how many are left); it
// also keeps the undo buttons dimmed while there is nothing to take back.
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "puzzle/LevelBoard.h"

namespace mt {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace mt
class HandAnimationManager;
class PlaceHolderProperties;

class HintManager : public mt::Component {
public:
    enum class Answer { Path, Lost, TooLarge };

    static HintManager* Instance();
    // Hints each attempt at a level starts with (3; tests and players may ask for more).
    static void SetHintsPerAttempt(int hints);
    static constexpr int kMostHints = 999;

    // Scene settings: the board's layout (row-major, none for a hole), the hand that traces the
    // path, the words for no hint and the hand pointing at undo, and the buttons.
    int rows = 0;
    int cols = 0;
    float spacing = 2.0f;
    std::vector<mt::Ref<PlaceHolderProperties>> _cells;
    mt::Ref<mt::GameObject> _hand;
    mt::Ref<mt::GameObject> _noHintPanel;
    mt::Ref<mt::ui::Text> _noHintText;
    mt::Ref<mt::GameObject> _undoPointer;
    mt::Ref<mt::ui::Button> _hintButton;
    mt::Ref<mt::ui::Text> _hintsLeftText;
    std::vector<mt::Ref<mt::ui::Button>> _undoButtons;
    mt::Ref<HandAnimationManager> _tutorialHands;  // none on most levels

    // After each answer: the path as cell indices (row * cols + col), empty unless Path.
    mt::Event<Answer, std::span<const int>> Answered;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The button: answers now, or as soon as a running merge has ended.
    void AskForHint();
    // The board as the rules hold it now, for the puzzle library.
    void ReadBoard(LevelBoard& board) const;
    int HintsLeft() const { return _hintsLeft; }

private:
    void GiveAnswer();
    Answer Solve(std::vector<int>& path);
    void ShowPath(const std::vector<int>& path);
    void ShowNoHint(const char* words, bool pointAtUndo);
    void Hide();
    void ShowButtons();

    int _hintsLeft = 0;
    bool _asked = false;
    bool _showing = false;
    mt::Vector3 _pointerRest{0};
    LevelBoard _board;
    std::vector<int> _path;
};
