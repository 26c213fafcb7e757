#pragma once
// Which level scene is open. Keeps the player's progress in two stored counters: the build
// index to open at start, and the level number shown to the player, which keeps rising when
// play wraps back after the last level. One instance for the whole run of the app.
#include <memory>

#include "platform/core/Event.h"

class LevelController {
public:
    static LevelController& Instance();
    // Forgets this run's state, as a fresh start of the app would.
    static void ResetForNewRun();

    bool IsLevelStarted() const { return _isLevelStarted; }
    bool IsLevelCompleted() const { return _isLevelCompleted; }
    bool IsLevelFailed() const { return _isLevelFailed; }
    mt::Event<> OnLevelStarted;
    mt::Event<> OnLevelComepleted;
    mt::Event<> OnLevelFailed;

    // Opens the level scene the stored progress points to.
    void Init();
    // Called once by every level scene as it opens: advances the counters when it is a new
    // level (not a restart) and reports the level start, except for the first level of a run.
    void InitPerLevel();
    int GetCurrentLevelNumber() const;
    void RestartLevel();
    void LoadNextLevel();
    int HighestLevelNumber() const;
    void SetRecycleLevelNumber(int level);
    void GoToScene(int level);
    void StartGame();
    void CompleteLevel();
    void FailLevel();

    static constexpr const char* _levelNumberPrefStringNonModulas = "Level Number Non Modulas";
    static constexpr const char* _levelNumberPrefStringModulas = "Level Number Modulas";

private:
    LevelController() = default;

    void IncreasePrefLevelNumber();
    bool IsLastLevel() const;
    void CallAfterSomeTimeForRestart();
    void CallAfterSomeTimeForNextLevel();
    // The advert step, then a 0.1 s wait of game time before the scene changes.
    void ShowAdvertThenWait(void (LevelController::*then)());
    int RecycleLevel();

    inline static std::unique_ptr<LevelController> _instance;

    bool _isLevelStarted = false;
    bool _isLevelCompleted = false;
    bool _isLevelFailed = false;
    int _previousLevelNumber = 0;
    int _levelNumber = 0;
    int _levelFromWhereRecycleOccucr = 0;
    bool _isGameStartedOrRecycled = false;
    float _delayValue = 0;  // driven by the delay tween; the value itself is not used
};
