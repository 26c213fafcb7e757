/*
 * Turns presses, hovers and lifts over cells into one path of the current id, then settles what
 * the finished merge leads to. A press starts a line, entering a neighbouring cell extends it or
 * cuts it back, and Update notices the lift, which either starts the merge or drops the line.
 * Cells come off the remaining count as they join the path, not when they merge, so whatever
 * changes the path must keep the count in step. While _isStartAnimationStarted is set the path
 * belongs to the merge and new strokes are only stored; StartAnimationComplete lowers the flag and
 * replays them.
 */
#include "board/GameManager.h"

#include "audio/SoundController.h"
#include "board/AnimationManager.h"
#include "board/GridManager.h"
#include "board/LevelFinishParticleManager.h"
#include "board/LineManager.h"
#include "board/MergeUndo.h"
#include "board/PlaceHolderProperties.h"
#include "level/LevelController.h"
#include "level/LevelHelp.h"
#include "level/PlayerProgress.h"
#include "models/ModelAnimationBase.h"
#include "services/SDK_Glue.h"
#include "platform/core/GameObject.h"
#include "platform/device/Haptics.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace {
mt::Ref<GameManager> s_instance;
const char* const kTouchSet = "Touch";

// Outside services; each call lands here so the rules read as the game describes them.
void SoundPlay(const char* name) { SoundController::PlaySound(name); }
void SoundPlaySetEntry(const char* setName) { SoundController::PlaySoundSetEntry(setName); }
void SoundResetTouchSet() { SoundController::ResetSoundSet(kTouchSet); }
// The player's vibration switch (settings) silences every pulse.
void Haptic(mt::HapticImpact impact) {
    if (PlayerProgress::VibrationOn()) mt::Haptics::Play(impact);
}
void HapticLight() { Haptic(mt::HapticImpact::Light); }
void HapticMedium() { Haptic(mt::HapticImpact::Medium); }
void HapticHeavy() { Haptic(mt::HapticImpact::Heavy); }
// A custom level (a daily or endless board, a level code, the editor's) has no level number
// of its own: reported under the player's, it would count as that level's outcome.
void AnalyticsLevelComplete(int levelNumber) {
    if (!LevelController::Instance().IsCustomLevel()) SDK_Glue::GA_OnLevelComplete(levelNumber);
}
void AnalyticsLevelFail(int levelNumber) {
    if (!LevelController::Instance().IsCustomLevel()) SDK_Glue::GA_OnLevelFail(levelNumber);
}
}  // namespace

// Set by a failure and cleared by a win, a skip or a new run. RestoreRules leaves it alone, so a
// failure that is taken back still counts.
bool GameManager::s_hasFailedOnce = false;

GameManager* GameManager::Instance() { return s_instance.Get(); }

void GameManager::Awake() {
    s_instance = this;
    // The event is not owned by this object, so the handle is kept and OnDestroy removes the
    // handler; otherwise it would call into a destroyed manager.
    _modelReaction = ModelAnimationBase::ReactionStarted().Add([this] {
        if (s_instance == this) MediumVibration();
    });
    _camera = mt::Camera::main();
    _pathScratch.reserve(64);
}

void GameManager::OnDestroy() {
    ModelAnimationBase::ReactionStarted().Remove(_modelReaction);
    // Cleared only when it still points here: if another manager has woken in the meantime, its
    // registration must survive this one's end.
    if (s_instance == this) s_instance = nullptr;
}

void GameManager::StartPlaceHolder(PlaceHolderProperties* placeHolder) {
    // Each cell overwrites the height, so the last one to register decides it. The line's free end
    // is drawn at this single height, which fits a flat board.
    _yCordinateofPlaceHolders = placeHolder->transform().position().y;
    if (LineManager* line = _lineManager.Get()) line->IncrementNumberOfPlaceHolders();
    // The count goes up before the call, so the stroke's storage is sized for the cells registered
    // so far, this one included.
    _strokeDuringMerge.MakeRoomFor(++_cellCount);
}

void GameManager::SetNextIdInformation(int id, int number, const mt::Color& color) {
    _currentId = id;
    _numberOfPlaceHoldersOfCurrentId = number;
    _currentColorPlaceHolder = color;
    if (LineManager* line = _lineManager.Get()) line->ChangeColorOfLine(color);
    // Raised last, so subscribers that read the id, count or colour back from here get the new
    // values.
    if (NextIdUpdated.HasSubscribers()) NextIdUpdated();
}

void GameManager::MouseDownPlaceHolder(PlaceHolderProperties* placeHolder, bool isFromMouseOver) {
    // An off cell (an empty pocket, or one whose ball has merged on) takes no part.
    if (_isGameOver || placeHolder->IsOff()) return;
    if (_isStartAnimationStarted) KeepStrokeDuringMerge(placeHolder, !isFromMouseOver);
    // The board as it is before a press that can start a path: the merge it may lead to can be
    // taken back to here.
    if (MergeUndo* undo = _mergeUndo.Get(); undo && !_isStartAnimationStarted && placeHolder->PlaceHolderId() == _currentId &&
                                            _numberOfPlaceHoldersOfCurrentId != 0 && _lineManager &&
                                            !_lineManager->PlaceHolderWhereLastLineEnded())
        undo->TakeBeforePress();
    if (!_isStartAnimationStarted) {
        // Only a press that could start a path resets the touch set; a press on a cell of another
        // id leaves it as it is.
        if (placeHolder->PlaceHolderId() == _currentId && _numberOfPlaceHoldersOfCurrentId != 0)
            SoundResetTouchSet();
        placeHolder->PlayAnimationForMouseDown(!isFromMouseOver);
        // Checked again because the cell's reaction runs code outside this class, which may have
        // ended the game.
        if (_isGameOver) return;
    }
    if (placeHolder->PlaceHolderId() != _currentId || _numberOfPlaceHoldersOfCurrentId == 0) return;
    if (!isFromMouseOver && RightPlaceHolderTouched.HasSubscribers()) RightPlaceHolderTouched();
    if (GridManager* grid = GridManager::Instance()) grid->DarkenDownPlaceHolders(placeHolder->PlaceHolderId());
    LineManager* line = _lineManager.Get();
    // A path that already has a joined cell must not be started over, so a new line begins only
    // when none has ended on a cell yet.
    if (line && !line->PlaceHolderWhereLastLineEnded()) line->StartDrawingCurrentLine(placeHolder);
}

// Lets a held finger start a path on a cell it slid onto, without a fresh press there. Once a line
// is being drawn this does nothing, and MouseEnterPlaceHolder takes over.
void GameManager::MouseOverPlaceHolder(PlaceHolderProperties* placeHolder) {
    LineManager* line = _lineManager.Get();
    if (_isStartAnimationStarted && !_isGameOver && !placeHolder->IsOff()) KeepStrokeDuringMerge(placeHolder, false);
    if (_isStartAnimationStarted || !line || line->IsLineBeingDrawn() || !IsPrimaryButtonHeld()) return;
    if (placeHolder->IsOff() || placeHolder == line->PlaceHolderWhereCurrentLineStartedFrom()) return;
    MouseDownPlaceHolder(placeHolder, true);
}

void GameManager::MouseEnterPlaceHolder(PlaceHolderProperties* placeHolder) {
    LineManager* line = _lineManager.Get();
    if (_isGameOver || !line || placeHolder->IsOff()) return;
    // While a merge runs its path belongs to the merge: a stroke drawn meanwhile neither joins
    // nor cuts back, so no cell is on the path twice and the remaining count stays that of the
    // cells being merged. It is kept, and joins when the merge ends.
    if (_isStartAnimationStarted) {
        KeepStrokeDuringMerge(placeHolder, false);
        return;
    }
    if (!line->IsLineBeingDrawn()) return;
    PlaceHolderProperties* from = line->PlaceHolderWhereCurrentLineStartedFrom();
    // The first join pays for the starting cell too, since the press itself takes nothing off.
    // With five cells of the id, the count goes 5, 3, 2, 1, 0 as the path grows to its full
    // length. The test for a first join has to come before FinishLine, which gives the line its
    // end.
    if (CanLineBeFinishedWithPlaceHolder(placeHolder)) {
        if (!line->PlaceHolderWhereLastLineEnded()) {
            _numberOfPlaceHoldersOfCurrentId -= 2;
            from->DarkenPocket();
        } else {
            _numberOfPlaceHoldersOfCurrentId -= 1;
        }
        placeHolder->DarkenPocket();
        placeHolder->PlayAnimationForMouseDown(true);
        line->FinishLine(placeHolder);
        // The joined cell becomes the start of the next stretch, so the finger can go on without
        // lifting.
        if (!_isStartAnimationStarted) line->StartDrawingCurrentLine(placeHolder);
        return;
    }
    // A cell already on the path never joins twice. Going back to it either cuts the path or does
    // nothing, and it raises no CanNotBeReached.
    if (GetIndexOfPlaceHolderInArray(placeHolder, line->Path()) >= 0) {
        DestroyLineConnectionOriginatingFromThisPlaceholder(placeHolder);
        return;
    }
    // What is left here is a cell off the path. Only one with the matching id that lies too far
    // away is reported; other ids are passed over silently.
    if (!CheckIfPlaceHolderIsNeighbour(placeHolder) && from && placeHolder->PlaceHolderId() == from->PlaceHolderId() &&
        CanNotBeReached.HasSubscribers())
        CanNotBeReached();
}

bool GameManager::CanLineBeFinishedWithPlaceHolder(PlaceHolderProperties* placeHolder) const {
    const LineManager* line = _lineManager.Get();
    // A missing line gives a null start, so the check below also guards the later use of line.
    const PlaceHolderProperties* from = line ? line->PlaceHolderWhereCurrentLineStartedFrom() : nullptr;
    if (!from || placeHolder == from) return false;
    if (GetIndexOfPlaceHolderInArray(placeHolder, line->Path()) >= 0) return false;
    return CheckIfPlaceHolderIsNeighbour(placeHolder) && placeHolder->PlaceHolderId() == from->PlaceHolderId();
}

bool GameManager::CheckIfPlaceHolderIsNeighbour(PlaceHolderProperties* placeHolder) const {
    const LineManager* line = _lineManager.Get();
    const PlaceHolderProperties* from = line ? line->PlaceHolderWhereCurrentLineStartedFrom() : nullptr;
    const GridManager* grid = GridManager::Instance();
    if (!from || !grid) return false;
    // Straight distance between the cells' current positions, height included. The limit itself is
    // excluded, and without a grid no cell counts as a neighbour, so nothing can join.
    const float d = glm::distance(placeHolder->transform().position(), from->transform().position());
    return d < grid->DistanceBetweenAdjacentNeighbours();
}

void GameManager::DestroyLineConnectionOriginatingFromThisPlaceholder(PlaceHolderProperties* placeHolder) {
    LineManager* line = _lineManager.Get();
    const PlaceHolderArray path = line->Path();
    const int k = GetIndexOfPlaceHolderInArray(placeHolder, path);
    const int n = static_cast<int>(path.size());
    // Only the cell just before the end takes the path back, one step at a time. In a path of five
    // that is index 3: one cell returns to the count and the pocket at index 4 is lit. In a path
    // of two it is index 0: both cells return, mirroring the first join that took two. A lone
    // starting cell gives n - 2 = -1 and never matches.
    if (k != n - 2) return;
    if (k > 0) {
        _numberOfPlaceHoldersOfCurrentId += n - k - 1;
        DarkenPlaceHoldersWhoAreRemoved(k + 1, path);
    } else {
        _numberOfPlaceHoldersOfCurrentId += n;
        DarkenPlaceHoldersWhoAreRemoved(0, path);
    }
    // Comes last because path is only a view of the line's cells, and the pockets above are lit
    // through it.
    line->DestroyOnlyTheLinesFromIndex(k, placeHolder);
}

// Despite its name it lights the pockets of the cells that leave the path.
void GameManager::DarkenPlaceHoldersWhoAreRemoved(int index, PlaceHolderArray orderOfPlaceHolders) {
    for (size_t i = static_cast<size_t>(index); i < orderOfPlaceHolders.size(); ++i) orderOfPlaceHolders[i]->LightPocket();
}

int GameManager::GetIndexOfPlaceHolderInArray(const PlaceHolderProperties* placeHolder, PlaceHolderArray orderOfPlaceHolders) {
    for (size_t i = 0; i < orderOfPlaceHolders.size(); ++i)
        if (orderOfPlaceHolders[i] == placeHolder) return static_cast<int>(i);
    return -1;
}

void GameManager::MouseUpPlaceHolder() {
    LineManager* line = _lineManager.Get();
    if (_isGameOver || !line || !line->IsLineBeingDrawn()) return;
    if (line->PlaceHolderWhereLastLineEnded()) {
        StartAnimationForPlaceHoldersInLine();
    } else {
        // Nothing was joined, so the count and the pockets are still untouched and need no repair.
        line->DestroyOnlyLines();
        line->ClearPlaceHolderList();
        if (LinesDestroyed.HasSubscribers()) LinesDestroyed();
    }
    // With a dead end pending, lifting a line that led to no merge fails the level now. A lift
    // that starts a merge gets past this.
    if (_isDeadEndGameOver && !_isStartAnimationStarted) FailedToCompleteLevel(true);
}

void GameManager::WithdrawLine() {
    // Done before the checks, so a stroke stored during a merge is dropped too, even though the
    // merge's own path stays.
    _strokeDuringMerge.Clear();
    LineManager* line = _lineManager.Get();
    if (_isGameOver || _isStartAnimationStarted || !line || !line->IsLineBeingDrawn()) return;
    const PlaceHolderArray path = line->Path();
    // The first join took two cells off the count, every later one a cell.
    if (line->PlaceHolderWhereLastLineEnded() && path.size() >= 2)
        _numberOfPlaceHoldersOfCurrentId += static_cast<int>(path.size());
    DarkenPlaceHoldersWhoAreRemoved(0, path);
    line->DestroyOnlyLines();
    line->ClearPlaceHolderList();
    if (LinesDestroyed.HasSubscribers()) LinesDestroyed();
}

void GameManager::Update() {
    LineManager* line = _lineManager.Get();
    if (!line) return;
    // The lift is found by polling the button, so it counts wherever the finger is, even off the
    // board. It may start a merge or drop the line, hence the second check before the free end is
    // moved.
    if (line->IsLineBeingDrawn() && !IsPrimaryButtonHeld()) MouseUpPlaceHolder();
    if (_isStartAnimationStarted || !line->IsLineBeingDrawn()) return;
    MoveFreeEndUnderPointer();
}

void GameManager::StartAnimationForPlaceHoldersInLine() {
    if (_isStartAnimationStarted) return;
    // Raised before anything else runs, so a second lift cannot start the same merge again.
    _isStartAnimationStarted = true;
    if (MergeUndo* undo = _mergeUndo.Get()) undo->MergeStarted();
    LineManager* line = _lineManager.Get();
    // Only the drawn lines go; the list of cells must stay, as the animation reads it next and
    // SuccesfullyMerged reads it at the end. StartAnimationComplete empties it.
    line->DestroyOnlyLines();
    if (AnimationManager* animation = _animationManager.Get()) animation->StartAnimationForBalls(line->Path());
}

bool GameManager::CheckIfGameFailedDueToIncompleteNumber() {
    // Joined cells are already off the count, so anything left was missed by the path: four joined
    // out of five leaves 1 and fails, though not as a dead end.
    if (_numberOfPlaceHoldersOfCurrentId == 0) return false;
    FailedToCompleteLevel(false);
    if (GridManager* grid = GridManager::Instance()) grid->TurnOnQuestionForPlaceHolders(_currentId);
    return true;
}

// Returns true when the level has failed. Missed cells are tested first, so a short path fails
// even if the merged cell has a neighbour to go on with.
bool GameManager::CheckIfGameFailed(PlaceHolderProperties* placeHolder) {
    if (CheckIfGameFailedDueToIncompleteNumber()) return true;
    if (placeHolder->CheckIfAnyNeighbourHasSameId()) {
        SuccesfullyMerged(false);
        return false;
    }
    if (isInstantGameOver) {
        FailedToCompleteLevel(true);
        return true;
    }
    // The level plays on: the merge is reported as wrong, false is returned, and the failure waits
    // for a later lift without a merge in MouseUpPlaceHolder.
    _isDeadEndGameOver = true;
    SuccesfullyMerged(true);
    return false;
}

void GameManager::FailedToCompleteLevel(bool isDeadEnd) {
    s_hasFailedOnce = true;
    LevelHelp::Instance().Add();  // a failure costs a star, as a hint or an undo does
    // Subscribers run before _isGameOver is set, so IsGameOver still reads false inside their
    // handlers. The win below has the same order, with IsWon already true.
    if (LevelFailed.HasSubscribers()) LevelFailed(isDeadEnd, _currentId);
    _isGameOver = true;
    SoundPlay("level fail");
    AnalyticsLevelFail(CurrentLevelNumber());
}

void GameManager::SuccessfullyCompletedLevel() {
    s_hasFailedOnce = false;
    _isWon = true;
    if (SuccessfullyLevelFinished.HasSubscribers()) SuccessfullyLevelFinished();
    if (LevelFinishParticleManager* particles = _levelFinishParticleManager.Get()) particles->PlayParticleEffects();
    _isGameOver = true;
    SoundPlay("level successful");
    AnalyticsLevelComplete(CurrentLevelNumber());
}

void GameManager::SuccesfullyMerged(bool isWrong) {
    if (!SuccessfulMergeOccured.HasSubscribers()) return;
    // Must run before StartAnimationComplete empties the path. Subscribers get a view of the
    // scratch list, which the next merge overwrites, so one that needs the path later has to copy
    // it.
    if (LineManager* line = _lineManager.Get()) line->CopyPath(_pathScratch);
    SuccessfulMergeOccured(isWrong, _pathScratch);
}

void GameManager::StartAnimationComplete() {
    // The flag drops and the old path is emptied before the replay; otherwise the stored presses
    // would be stored again instead of starting a path of their own.
    _isStartAnimationStarted = false;
    if (LineManager* line = _lineManager.Get()) line->ClearPlaceHolderList();
    TakeStrokeDrawnDuringMerge();
}

void GameManager::KeepStrokeDuringMerge(PlaceHolderProperties* placeHolder, bool isPress) {
    if (isPress) {
        _strokeDuringMerge.Press(placeHolder, false);
    } else if (IsPrimaryButtonHeld()) {
        // A held finger that slid onto the board starts the stroke where it arrived.
        if (!_strokeDuringMerge.Start())
            _strokeDuringMerge.Press(placeHolder, true);
        else
            _strokeDuringMerge.Enter(placeHolder);
    }
}

// The stroke drawn while the merge ran, taken now as if drawn now: its press, then each cell it
// entered, in order; a finger still down draws on from there, one already up lifts in the next
// step as usual.
void GameManager::TakeStrokeDrawnDuringMerge() {
    PlaceHolderProperties* start = _strokeDuringMerge.Start();
    LineManager* line = _lineManager.Get();
    if (!start || _isGameOver || !line) {
        _strokeDuringMerge.Clear();
        return;
    }
    MouseDownPlaceHolder(start, _strokeDuringMerge.StartIsHover());
    // If the first cell could not start a path, being off or of another id, each following cell is
    // tried as a start until one works, and the rest then join as entered cells.
    for (PlaceHolderProperties* cell : _strokeDuringMerge.Entered()) {
        if (_isGameOver) break;
        if (line->IsLineBeingDrawn())
            MouseEnterPlaceHolder(cell);
        else
            MouseDownPlaceHolder(cell, true);  // the held finger slid onto it, as a hover starts a path
    }
    // Cleared only now, since the loop reads its cells from the stroke.
    _strokeDuringMerge.Clear();
}

GameManager::RulesState GameManager::SaveRules() const {
    // The values are matched by position, so they must keep the order of RulesState's fields.
    return {_currentId, _numberOfPlaceHoldersOfCurrentId, _currentColorPlaceHolder, _isDeadEndGameOver};
}

void GameManager::RestoreRules(const RulesState& state) {
    _currentId = state.currentId;
    _numberOfPlaceHoldersOfCurrentId = state.remaining;
    _currentColorPlaceHolder = state.color;
    _isDeadEndGameOver = state.deadEnd;
    _isGameOver = false;
    _isWon = false;
    // Reset directly rather than through StartAnimationComplete, which would replay the stored
    // stroke on the restored board.
    _isStartAnimationStarted = false;
    _strokeDuringMerge.Clear();
    // A merge routine left running would go on moving balls and calling the rules after the state
    // was put back.
    if (AnimationManager* animation = _animationManager.Get()) animation->StopAllCoroutines();
    if (LineManager* line = _lineManager.Get()) {
        line->DestroyOnlyLines();
        line->ClearPlaceHolderList();
        line->ChangeColorOfLine(state.color);
    }
}

void GameManager::SoftVibration() {
    // The vibration switch holds back only the pulse; the sound is requested either way.
    HapticLight();
    SoundPlay("merge");
}

void GameManager::MediumVibration() {
    HapticMedium();
    SoundPlaySetEntry(kTouchSet);
}

void GameManager::HeavyVibration() { HapticHeavy(); }

bool GameManager::IsPrimaryButtonHeld() const { return mt::Input::GetMouseButton(0); }

void GameManager::MoveFreeEndUnderPointer() {
    const mt::Camera* camera = _camera.Get();
    LineManager* line = _lineManager.Get();
    if (!camera || !line) return;
    const mt::Vector3 pointer = mt::Input::mousePosition();
    const mt::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y});
    mt::RaycastHit hit;
    // When the ray meets nothing within reach, the free end stays where it was.
    if (!mt::Physics::Raycast(ray, hit, kPointerReach, _layer)) return;
    // Only x and z come from the hit; the height is the cells' own, so the line stays level with
    // them rather than on the surface below.
    line->UpdatingPerFrameTheEndingPointOf_Current_Line({hit.point.x, _yCordinateofPlaceHolders, hit.point.z});
}

int GameManager::CurrentLevelNumber() const { return LevelController::Instance().GetCurrentLevelNumber(); }
