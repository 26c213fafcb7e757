#pragma once
// Which level scene is open. Keeps the player's progress in two stored counters: the build
// index to open at start, and the level number shown to the player, which keeps rising when
// play wraps back after the last level. One instance for the whole run of the app.
#include <functional>
#include <memory>
#include <string>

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

    // Beside the counters' flow: the map, levels opened from it, and custom levels.
    static constexpr const char* kMapScene = "map";
    // Opens the map (a side scene); the open level's state goes as a restart drops it.
    void OpenMap();
    // A level the map offers. The stored level rejoins the counters' flow; any other one is
    // played again as itself (its own number, colours and analytics id) and leaves the counters
    // alone, as do the levels "next" goes on to from it until it reaches the stored level again
    // (after the last level, "next" goes to the stored level). The level start is reported as
    // for "next".
    void OpenFromMap(int buildIndex);
    // A level that is no scene of the build (the side scene sceneName builds it): the counters
    // stay, nothing is reported, restart builds it again, and "next" (and skip) runs next.
    // title: what the level label says instead of "Level N" (empty: the usual words).
    void OpenCustom(const std::string& sceneName, std::function<void()> next, std::string title = {});
    const std::string& CustomTitle() const { return _customTitle; }
    bool IsCustomLevel() const { return static_cast<bool>(_customNext); }
    // Instead of the stored level, the boot opens this once (a daily puzzle or a level code
    // named on the command line or in the page's address).
    void SetFirstOpen(std::function<void()> open) { _firstOpen = std::move(open); }
    // The build index being played again from the map, or 0 in the counters' flow.
    int ReplayedLevel() const { return _replayLevel; }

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
    // Opens a level of the build: the counters' flow at the stored level, a replay elsewhere.
    void OpenLevel(int buildIndex);

    inline static std::unique_ptr<LevelController> _instance;

    bool _isLevelStarted = false;
    bool _isLevelCompleted = false;
    bool _isLevelFailed = false;
    int _previousLevelNumber = 0;
    int _levelNumber = 0;
    int _levelFromWhereRecycleOccucr = 0;
    bool _isGameStartedOrRecycled = false;
    float _delayValue = 0;  // driven by the delay tween; the value itself is not used
    int _replayLevel = 0;
    std::function<void()> _customNext;  // set while a custom level is open
    std::function<void()> _firstOpen;
    std::string _customTitle;
};
