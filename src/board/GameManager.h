#pragma once
// The rules of one level scene: pointer events on cells become one path through neighbouring
// cells of the current id; lifting the finger merges it; the end of each merge decides between
// the next id, a win and a failure.
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "board/StrokeDuringMerge.h"

namespace mt {
class Camera;
}
class AnimationManager;
class LevelFinishParticleManager;
class LineManager;
class MergeUndo;
class PlaceHolderProperties;

using PlaceHolderArray = std::span<PlaceHolderProperties* const>;

class GameManager : public mt::Component {
public:
    static GameManager* Instance();
    // How far the pointer's ray looks for the surface under the board.
    static constexpr float kPointerReach = 100.0f;

    // Scene settings.
    bool isInstantGameOver = true;
    int _layer = 0;  // layer mask of the surface the free end of the line follows
    mt::Ref<mt::Camera> _camera;
    mt::Ref<LineManager> _lineManager;
    mt::Ref<AnimationManager> _animationManager;
    mt::Ref<LevelFinishParticleManager> _levelFinishParticleManager;
    mt::Ref<MergeUndo> _mergeUndo;  // none: merges cannot be taken back

    mt::Event<> SuccessfullyLevelFinished;
    mt::Event<bool, int> LevelFailed;  // isDeadEnd, id
    mt::Event<> LinesDestroyed;
    mt::Event<> RightPlaceHolderTouched;
    mt::Event<> NextIdUpdated;
    mt::Event<> CanNotBeReached;
    mt::Event<bool, PlaceHolderArray> SuccessfulMergeOccured;  // isWrong, the path in drawing order

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void StartPlaceHolder(PlaceHolderProperties* placeHolder);
    void SetNextIdInformation(int id, int number, const mt::Color& color);

    void MouseDownPlaceHolder(PlaceHolderProperties* placeHolder, bool isFromMouseOver);
    void MouseOverPlaceHolder(PlaceHolderProperties* placeHolder);
    void MouseEnterPlaceHolder(PlaceHolderProperties* placeHolder);
    void MouseUpPlaceHolder();
    // Drops the path being drawn as if it had never been drawn: no merge, no failure. For when
    // the picture under the finger changes (the screen turned or was resized).
    void WithdrawLine();

    bool CheckIfGameFailedDueToIncompleteNumber();
    bool CheckIfGameFailed(PlaceHolderProperties* placeHolder);
    void SuccessfullyCompletedLevel();
    void SuccesfullyMerged(bool isWrong);
    void StartAnimationComplete();
    void SkipActionCalled() { s_hasFailedOnce = false; }
    bool HasFailedOnceInThisLevel() const { return s_hasFailedOnce; }

    void SoftVibration();
    void MediumVibration();
    void HeavyVibration();

    // Rules state, read by the scene's tests and the sim.
    int CurrentId() const { return _currentId; }
    int RemainingCount() const { return _numberOfPlaceHoldersOfCurrentId; }
    bool IsGameOver() const { return _isGameOver; }
    bool IsMergeRunning() const { return _isStartAnimationStarted; }
    bool IsDeadEndGameOver() const { return _isDeadEndGameOver; }
    float BoardPlaneHeight() const { return _yCordinateofPlaceHolders; }
    const mt::Color& CurrentColor() const { return _currentColorPlaceHolder; }
    bool IsWon() const { return _isWon; }

    // What an undo puts back besides the cells: the current id and its count, the line's colour,
    // and whether a dead end that plays on is pending. Putting it back ends any game over and
    // any merge in progress, and drops the path; no event is raised.
    struct RulesState {
        int currentId = 0;
        int remaining = 0;
        mt::Color color{1, 1, 1, 1};
        bool deadEnd = false;
    };
    RulesState SaveRules() const;
    void RestoreRules(const RulesState& state);

    // Survives scene loads, not a restart of the app.
    static bool HasFailedOnce() { return s_hasFailedOnce; }
    static void ResetFailFlagForNewRun() { s_hasFailedOnce = false; }

private:
    void FailedToCompleteLevel(bool isDeadEnd);
    void StartAnimationForPlaceHoldersInLine();
    bool CanLineBeFinishedWithPlaceHolder(PlaceHolderProperties* placeHolder) const;
    bool CheckIfPlaceHolderIsNeighbour(PlaceHolderProperties* placeHolder) const;
    void DestroyLineConnectionOriginatingFromThisPlaceholder(PlaceHolderProperties* placeHolder);
    void DarkenPlaceHoldersWhoAreRemoved(int index, PlaceHolderArray orderOfPlaceHolders);
    static int GetIndexOfPlaceHolderInArray(const PlaceHolderProperties* placeHolder, PlaceHolderArray orderOfPlaceHolders);
    bool IsPrimaryButtonHeld() const;
    void MoveFreeEndUnderPointer();
    int CurrentLevelNumber() const;
    // While a merge runs, a held finger's stroke is kept; the merge's end takes it.
    void KeepStrokeDuringMerge(PlaceHolderProperties* placeHolder, bool isPress);
    void TakeStrokeDrawnDuringMerge();

    float _yCordinateofPlaceHolders = 0;
    mt::EventHandle _modelReaction = 0;
    bool _isStartAnimationStarted = false;
    bool _isGameOver = false;
    bool _isDeadEndGameOver = false;
    bool _isWon = false;
    static bool s_hasFailedOnce;
    int _currentId = 0;
    int _numberOfPlaceHoldersOfCurrentId = 0;
    mt::Color _currentColorPlaceHolder{1, 1, 1, 1};
    std::vector<PlaceHolderProperties*> _pathScratch;  // the path handed to the merge event
    StrokeDuringMerge _strokeDuringMerge;
    size_t _cellCount = 0;
};
