/*
 * Moves play between level scenes in one of three modes: the counters' flow, a replay from the map
 * (_replayLevel above 0) or a custom level (_customNext set). Restart and next go through the
 * advert step and a short tween, whose end picks the scene by mode. The opened scene then calls
 * InitPerLevel, which compares its build index with _previousLevelNumber to tell a new level from
 * a restart. The stored counters are raised there, not when the next level is asked for.
 */
#include "level/LevelController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "level/LevelHelp.h"
#include "level/PlayerProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tween.h"
#include "services/AdsManager.h"
#include "services/SDK_Glue.h"

using mt::Preferences;

LevelController& LevelController::Instance() {
    if (!_instance) _instance.reset(new LevelController());
    return *_instance;
}

// References taken from Instance() dangle after this, and the event subscribers go with the old
// instance; the next Instance() call makes a new one.
void LevelController::ResetForNewRun() { _instance.reset(); }

void LevelController::Init() {
    int level = Preferences::GetInt(_levelNumberPrefStringNonModulas, 1);
    if (level < 1 || level > HighestLevelNumber()) {
        // A stored index this build does not have (levels removed by an update, a damaged
        // value) would leave the player on the loading screen for good.
        const int fallback = level > HighestLevelNumber() ? RecycleLevel() : 1;
        mt::Log::Error("Stored level scene " + std::to_string(level) + " is not in this build (levels 1 to " +
                       std::to_string(HighestLevelNumber()) + "); opening level " + std::to_string(fallback));
        level = fallback;
        Preferences::SetInt(_levelNumberPrefStringNonModulas, level);
        Preferences::Save();
    }
    // Cleared before the first-open callback runs, so that a replay or custom level it sets up is
    // not wiped again.
    _replayLevel = 0;
    _customNext = nullptr;
    LevelHelp::Instance().Reset();
    if (_firstOpen) {
        // Moved out and cleared before the call, so it runs once even if it leads back into Init,
        // and the callable stays alive while it runs.
        const std::function<void()> open = std::move(_firstOpen);
        _firstOpen = nullptr;
        open();
        return;
    }
    GoToScene(level);
}

// The checks go from the modes that leave the counters alone to the one that raises them. The
// first counted level of a run is only remembered, since the stored index already points to it.
// After that, going from scene 4 to scene 5 raises both counters, while a restart of 5 finds the
// same index and raises nothing.
void LevelController::InitPerLevel() {
    const int active = mt::SceneManager::Get().GetActiveScene().buildIndex();
    if (_customNext) return;
    if (_replayLevel > 0) {
        SDK_Glue::GA_OnLevelStart(GetCurrentLevelNumber());
        return;
    }
    if (!_isGameStartedOrRecycled) {
        _isGameStartedOrRecycled = true;
        _previousLevelNumber = active;
        return;
    }
    if (active != _previousLevelNumber) {
        IncreasePrefLevelNumber();
        _previousLevelNumber = active;
        // Has to follow the raise: StoredLevel() now gives the new level's index.
        PlayerProgress::Reach(PlayerProgress::StoredLevel());
    }
    SDK_Glue::GA_OnLevelStart(GetCurrentLevelNumber());
}

namespace {
// A stored counter below 1 (a damaged file) reads as the first level; at the largest int a
// counter stays there rather than wrapping to a negative level.
int LevelCounter(const char* key) { return std::max(Preferences::GetInt(key, 1), 1); }
int Raised(int counter) { return counter < std::numeric_limits<int>::max() ? counter + 1 : counter; }
}  // namespace

int LevelController::GetCurrentLevelNumber() const {
    return _replayLevel > 0 ? _replayLevel : LevelCounter(_levelNumberPrefStringModulas);
}

void LevelController::RestartLevel() { ShowAdvertThenWait(&LevelController::CallAfterSomeTimeForRestart); }

// The help count is cleared at once, before the advert and the wait, so a win's stars must be
// worked out before this call. RestartLevel leaves the count alone.
void LevelController::LoadNextLevel() {
    LevelHelp::Instance().Reset();
    ShowAdvertThenWait(&LevelController::CallAfterSomeTimeForNextLevel);
}

void LevelController::OpenMap() {
    _customNext = nullptr;
    mt::SceneManager::Get().LoadScene(kMapScene);
}

void LevelController::OpenFromMap(int buildIndex) {
    // Checked before any state changes, so a refused index leaves the open level as it was.
    if (buildIndex < 1 || buildIndex > HighestLevelNumber()) {
        mt::Log::Error("Level " + std::to_string(buildIndex) + " is not in this build (levels 1 to " +
                       std::to_string(HighestLevelNumber()) + ")");
        return;
    }
    LevelHelp::Instance().Reset();
    OpenLevel(buildIndex);
}

void LevelController::OpenCustom(const std::string& sceneName, std::function<void()> next, std::string title) {
    _customTitle = std::move(title);
    _replayLevel = 0;
    // A set _customNext is what marks a custom level for InitPerLevel and IsCustomLevel(), so a
    // missing callback becomes one that does nothing.
    _customNext = next ? std::move(next) : [] {};
    LevelHelp::Instance().Reset();
    mt::SceneManager::Get().LoadScene(sceneName);
}

// With level 7 stored, opening 3 starts a replay and "next" goes on through 4, 5 and 6. At 7 the
// replay ends, and InitPerLevel raises nothing because _previousLevelNumber is already 7.
void LevelController::OpenLevel(int buildIndex) {
    _customNext = nullptr;
    if (buildIndex == PlayerProgress::StoredLevel()) {
        // Back in the counters' flow: InitPerLevel sees the level it saw last, no new level.
        _replayLevel = 0;
        _previousLevelNumber = buildIndex;
    } else {
        _replayLevel = buildIndex;
    }
    GoToScene(buildIndex);
}

// Scene 0 is the boot scene, so a build of 21 scenes has levels 1 to 20.
int LevelController::HighestLevelNumber() const { return mt::SceneManager::Get().sceneCountInBuildSettings() - 1; }

// Taken unchecked; RecycleLevel checks the range when the value is used.
void LevelController::SetRecycleLevelNumber(int level) { _levelFromWhereRecycleOccucr = level; }

void LevelController::GoToScene(int level) { mt::SceneManager::Get().LoadScene(level); }

// The flag is set before the event, so a handler that asks IsLevelStarted() gets true.
// CompleteLevel and FailLevel keep the same order.
void LevelController::StartGame() {
    _isLevelStarted = true;
    if (OnLevelStarted.HasSubscribers()) OnLevelStarted();
}

void LevelController::CompleteLevel() {
    _isLevelCompleted = true;
    if (OnLevelComepleted.HasSubscribers()) OnLevelComepleted();
}

void LevelController::FailLevel() {
    _isLevelFailed = true;
    if (OnLevelFailed.HasSubscribers()) OnLevelFailed();
}

void LevelController::IncreasePrefLevelNumber() {
    // The scene index is 0 right after a wrap to level 1 (recycle level - 1); Init checks it.
    Preferences::SetInt(_levelNumberPrefStringNonModulas, Raised(Preferences::GetInt(_levelNumberPrefStringNonModulas, 1)));
    // Only the shown number is lifted to at least 1. Doing so for the scene index would turn the 0
    // left by a wrap into 1 and raise it to 2, past level 1.
    Preferences::SetInt(_levelNumberPrefStringModulas, Raised(LevelCounter(_levelNumberPrefStringModulas)));
    Preferences::Save();
}

bool LevelController::IsLastLevel() const {
    mt::SceneManager& scenes = mt::SceneManager::Get();
    return scenes.GetActiveScene().buildIndex() + 1 == scenes.sceneCountInBuildSettings();
}

void LevelController::CallAfterSomeTimeForRestart() {
    const mt::Scene& active = mt::SceneManager::Get().GetActiveScene();
    // A custom level is a side scene: it is built again by name.
    if (active.buildIndex() < 0) {
        mt::SceneManager::Get().LoadScene(active.name());
        return;
    }
    GoToScene(active.buildIndex());
}

void LevelController::CallAfterSomeTimeForNextLevel() {
    if (_customNext) {
        // Called through a copy, because the callback may open another custom level and so replace
        // _customNext while it is still running.
        const std::function<void()> next = _customNext;
        next();
        return;
    }
    if (_replayLevel > 0) {
        OpenLevel(IsLastLevel() ? PlayerProgress::StoredLevel() : _replayLevel + 1);
        return;
    }
    if (!IsLastLevel()) {
        GoToScene(mt::SceneManager::Get().GetActiveScene().buildIndex() + 1);
        return;
    }
    const int recycle = RecycleLevel();
    // One below the target, so that InitPerLevel sees a new level and its raise lands on the
    // target. With 20 levels and a repeat from 5, both values become 4; scene 5 then raises the
    // stored index to 5, and the shown number goes on rising. It also works when the level repeats
    // itself, as in a build of one level.
    _previousLevelNumber = recycle - 1;
    Preferences::SetInt(_levelNumberPrefStringNonModulas, recycle - 1);
    Preferences::Save();
    GoToScene(recycle);
}

void LevelController::ShowAdvertThenWait(void (LevelController::*then)()) {
    if (TovrinSDK::AdsManager* ads = TovrinSDK::AdsManager::Instance()) {
        ads->ShowInterstitial();
    } else {
        mt::Log::Error("No AdsManager is alive: the scene changes without the advert step");
    }
    _delayValue = 2.0f;
    // The tween serves only as a timer and starts as soon as ShowInterstitial returns; the scene
    // changes from its completion callback.
    mt::Tween::To([this] { return _delayValue; }, [this](float v) { _delayValue = v; }, 52.0f, 0.1f)
        .OnComplete([this, then] { (this->*then)(); });
}

int LevelController::RecycleLevel() {
    // Without a LevelManager the level to repeat from was never set; wrapping to the boot
    // scene (index 0) would store -1 and leave every later start on the loading screen.
    if (_levelFromWhereRecycleOccucr >= 1 && _levelFromWhereRecycleOccucr <= HighestLevelNumber())
        return _levelFromWhereRecycleOccucr;
    mt::Log::Error("No LevelManager set a level to repeat from (it is " + std::to_string(_levelFromWhereRecycleOccucr) +
                   "); wrapping to level 1");
    return 1;
}
