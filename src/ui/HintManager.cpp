/*
 * Answers a hint request by copying the scene's cells into a LevelBoard, asking LevelSolver for a
 * winning path from the current id and showing the result. The request is answered at once, or
 * from Update when a merge is running, so the board is not read halfway through one. A path is
 * traced by the hand and costs one hint and a star; a lost or oversized board gets words instead
 * and costs neither. What is shown stays until Hide runs: at the next press, an undo, the level's
 * end or a new answer.
 */
#include "ui/HintManager.h"

#include <algorithm>
#include <cstdio>

#include "board/GameManager.h"
#include "board/MergeUndo.h"
#include "board/PlaceHolderProperties.h"
#include "level/LevelController.h"
#include "level/LevelHelp.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/LevelSolver.h"
#include "services/SDK_Glue.h"
#include "ui/HandAnimationManager.h"
#include "ui/HandTrail.h"

namespace {
mt::Ref<HintManager> s_instance;
int s_hintsPerAttempt = 3;

constexpr float kDimmedAlpha = 0.4f;
const char* const kLostWords = "No way to win from here:\nundo or restart";
const char* const kTooLargeWords = "No hint on boards this large";

void Look(const mt::Ref<mt::ui::Button>& button, bool usable) {
    mt::ui::Button* b = button.Get();
    if (!b) return;
    b->interactable = usable;
    if (auto* image = b->gameObject().GetComponent<mt::ui::Image>()) image->color.a = usable ? 1.0f : kDimmedAlpha;
}

void SetActive(const mt::Ref<mt::GameObject>& object, bool active) {
    // Objects already in the wanted state are left alone, so repeated calls do not switch them
    // again.
    if (mt::GameObject* o = object.Get(); o && o->activeSelf() != active) o->SetActive(active);
}
}  // namespace

HintManager* HintManager::Instance() { return s_instance.Get(); }

// Read only in Awake, so a change counts from the next manager that wakes; the current one keeps
// its remaining hints.
void HintManager::SetHintsPerAttempt(int hints) { s_hintsPerAttempt = std::clamp(hints, 0, kMostHints); }

void HintManager::Awake() {
    s_instance = this;
    _hintsLeft = s_hintsPerAttempt;
    _path.reserve(64);
}

void HintManager::OnDestroy() {
    // A newer manager may have registered since, and its entry must survive the end of this one.
    if (s_instance == this) s_instance = nullptr;
}

void HintManager::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->SuccessfullyLevelFinished.Add([this] { Hide(); });
        game->LevelFailed.Add([this](bool, int) { Hide(); });
    }
    if (MergeUndo* undo = MergeUndo::Instance()) undo->Undone.Add([this] { Hide(); });
    // Kept before any tween moves the pointer, as the fixed point each later tapping loop starts
    // from.
    if (const mt::GameObject* pointer = _undoPointer.Get()) _pointerRest = pointer->transform().localPosition();
    ShowButtons();
}

void HintManager::Update() {
    // The next press anywhere ends the hint: the player takes over.
    if (_showing && mt::Input::GetMouseButtonDown(0)) Hide();
    // Picks up a request that AskForHint left waiting for a merge to end.
    if (_asked) {
        const GameManager* game = GameManager::Instance();
        if (!game || !game->IsMergeRunning()) GiveAnswer();
    }
    ShowButtons();
}

void HintManager::AskForHint() {
    if (_hintsLeft <= 0) return;
    // Stays set while a merge runs; further presses meanwhile still lead to a single answer.
    _asked = true;
    const GameManager* game = GameManager::Instance();
    if (!game || !game->IsMergeRunning()) GiveAnswer();
}

// Merged cells carry their new ids, cells merged away are off.
void HintManager::ReadBoard(LevelBoard& board) const {
    const GameManager* game = GameManager::Instance();
    board.rows = rows;
    board.cols = cols;
    board.spacing = spacing;
    board.instant = game && game->isInstantGameOver;
    // Every place starts as a hole, so an empty entry in _cells, or a list shorter than rows times
    // cols, leaves holes. Entries past the board's size are ignored.
    board.cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), LevelBoard::kHole);
    for (size_t i = 0; i < _cells.size() && i < board.cells.size(); ++i)
        if (const PlaceHolderProperties* cell = _cells[i].Get())
            board.cells[i] = cell->IsOff() ? LevelBoard::kOff : cell->PlaceHolderId();
}

HintManager::Answer HintManager::Solve(std::vector<int>& path) {
    const GameManager* game = GameManager::Instance();
    // A finished game counts as lost without a search.
    if (!game || game->IsGameOver()) return Answer::Lost;
    ReadBoard(_board);
    LevelSolver solver(_board);
    switch (solver.NextWinningPath(game->CurrentId(), path)) {
        case LevelSolver::Hint::Path: return Answer::Path;
        case LevelSolver::Hint::Lost: return Answer::Lost;
        case LevelSolver::Hint::TooLarge: return Answer::TooLarge;
    }
    return Answer::Lost;
}

void HintManager::GiveAnswer() {
    // Cleared first, so that Update does not answer the same request again.
    _asked = false;
    Hide();
    const Answer answer = Solve(_path);
    SDK_Glue::GA_OnHint(LevelController::Instance().GetCurrentLevelNumber(),
                        answer == Answer::Path ? "path" : answer == Answer::Lost ? "lost" : "too large");
    if (answer == Answer::Path) {
        --_hintsLeft;
        LevelHelp::Instance().Add();  // a hint costs a star
        ShowPath(_path);
    } else {
        // The solver was handed _path to fill, so it is emptied here: listeners get cells only
        // with a Path answer.
        _path.clear();
        ShowNoHint(answer == Answer::Lost ? kLostWords : kTooLargeWords, answer == Answer::Lost);
    }
    ShowButtons();
    // Raised last, when the hint count, the star cost and the display are already up to date.
    if (Answered.HasSubscribers()) Answered(answer, _path);
}

void HintManager::ShowPath(const std::vector<int>& path) {
    mt::GameObject* hand = _hand.Get();
    HandTrail* trail = hand ? hand->GetComponent<HandTrail>() : nullptr;
    if (!trail) return;
    // One hand at a time: the tutorial's goes, as when the player touches a right cell.
    if (HandAnimationManager* tutorial = _tutorialHands.Get()) tutorial->HideHands();
    trail->_points.clear();
    // The solver's indices are positions in _cells, the same order ReadBoard copied them in. Each
    // point is lifted 0.5 above its cell's centre.
    for (int index : path)
        if (const PlaceHolderProperties* cell = _cells[static_cast<size_t>(index)].Get())
            trail->_points.push_back(cell->transform().position() + mt::Vector3(0, 0.5f, 0));
    // Switched on only after the points are filled, so the trail has its new path when it is
    // enabled.
    hand->SetActive(true);
    _showing = true;
}

void HintManager::ShowNoHint(const char* words, bool pointAtUndo) {
    if (mt::ui::Text* text = _noHintText.Get()) text->text = words;
    SetActive(_noHintPanel, true);
    SetActive(_undoPointer, pointAtUndo);
    // The pointer's fingertip taps on undo, up and down.
    if (mt::GameObject* pointer = _undoPointer.Get(); pointer && pointAtUndo) {
        // The loop has no end of its own, so an earlier one is stopped and the pointer put back at
        // rest. Otherwise the new loop would start from wherever the last one left it, and the
        // taps would drift off the button.
        mt::Tween::KillAll(pointer->transform());
        pointer->transform().SetLocalPosition(_pointerRest);
        mt::Tween::LocalMove(pointer->transform(), _pointerRest + mt::Vector3(28, 48, 0), 0.45f)
            .SetLoops(-1, mt::LoopType::Yoyo)
            .SetEase(mt::Ease::InOutSine);
    }
    _showing = true;
}

// Leaves _asked alone, so a request waiting for a merge outlives the press that hides the old
// hint.
void HintManager::Hide() {
    SetActive(_hand, false);
    SetActive(_noHintPanel, false);
    SetActive(_undoPointer, false);
    _showing = false;
}

void HintManager::ShowButtons() {
    Look(_hintButton, _hintsLeft > 0);
    if (mt::ui::Text* text = _hintsLeftText.Get()) {
        char number[8];
        std::snprintf(number, sizeof number, "%d", _hintsLeft);
        // Runs every frame through Update, so the text is assigned only when the number differs.
        if (text->text != number) text->text = number;
    }
    const MergeUndo* undo = MergeUndo::Instance();
    // Polled rather than taken from an event; without an undo component the buttons stay dimmed.
    const bool canUndo = undo && undo->CanUndo();
    for (const mt::Ref<mt::ui::Button>& b : _undoButtons) Look(b, canUndo);
}
