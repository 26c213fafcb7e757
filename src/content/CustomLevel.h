#pragma once
// The one scene slot for levels that are not files of the build: the daily board, an endless
// board, a level code, the editor's "Play". Open builds a level scene from the data as the
// shipped levels are built; restart builds it again from the same data; "next" (and skip)
// goes where the level came from: the map for a daily board and a level code, and for endless
// boards and the editor whatever their owners set (the map until they do). The level counters
// are not advanced and no level number is reported for it.
#include <functional>
#include <string>

#include "content/LevelData.h"

namespace mt {
class SceneManager;
}

class CustomLevel {
public:
    enum class Origin { Daily, Endless, Code, Editor };
    static constexpr const char* kSceneName = "custom";

    // The slot's scene builder (GameScenes registers it with the others).
    static void Register(mt::SceneManager& scenes);
    // Opens a new board in the slot: its help and failures start from none.
    // title: the level label's words for it ("Daily Jan 24"); empty: "Level N".
    static void Open(LevelData level, Origin origin, std::string title = {});
    // Where "next" goes after a level of that origin.
    static void SetNext(Origin origin, std::function<void()> next);
    // What a level of that origin's result does beside the screens (the daily and endless
    // results are stored this way). An undo of the merge that lost takes the loss back.
    enum class Result { Won, Lost, LossTakenBack };
    static void SetResults(Origin origin, std::function<void(Result)> results);
    // Puts another board in the slot without opening it: the next restart plays it.
    static void Replace(LevelData level);
    // The board the slot holds and where it came from.
    static const LevelData& Level();
    static Origin CurrentOrigin();
    static const char* Name(Origin origin);
    // What a fresh start of the app finds: an empty slot and the map after every origin.
    static void Forget();
};
