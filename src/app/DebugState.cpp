/*
 * Builds three JSON reports. Json samples the live engine, scene and board at the moment of the
 * call, while DailyTimes and HintTimes run puzzle work under a steady clock and sum up the
 * durations in milliseconds. In the web build each is exported as a C function that the page can
 * call.
 */
#include "app/DebugState.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>
#include <nlohmann/json.hpp>

#include "board/GameManager.h"
#include "board/LineManager.h"
#include "audio/SoundController.h"
#include "content/BoardSnapshot.h"
#include "content/LevelFile.h"
#include "level/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "puzzle/DailyPuzzle.h"
#include "puzzle/HintWalk.h"
#include "puzzle/LevelSolver.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

using Json = nlohmann::ordered_json;

namespace {

// Rounds to one decimal: 12.34 becomes 12.3.
double Tenth(double v) { return std::round(v * 10.0) / 10.0; }

// The level's screens that are up.
Json Screens() {
    Json out = Json::array();
    for (const char* name : {"In Game", "Level Completed", "Level Failed"}) {
        const mt::GameObject* screen = mt::GameObject::Find(name);
        if (screen && screen->activeInHierarchy()) out.push_back(name);
    }
    return out;
}

Json Buttons() {
    Json out = Json::array();
    const double height = mt::Screen::height();
    for (const mt::ui::Button* b : mt::ui::Button::all()) {
        mt::Rect r;
        // ScreenRect is asked last because it also fills r; a button that yields no rectangle is
        // left out.
        if (!b->isActiveAndEnabled() || b->destroyed() || !b->IsOnScreen() || !b->ScreenRect(r)) continue;
        // The rectangle's y grows upwards, the report's downwards, so the top edge is the height
        // minus max.y: 1920 - 1800 gives 120.
        out.push_back({{"name", b->gameObject().name()},
                       {"x", Tenth(r.min.x)},
                       {"y", Tenth(height - r.max.y)},
                       {"w", Tenth(r.max.x - r.min.x)},
                       {"h", Tenth(r.max.y - r.min.y)}});
    }
    return out;
}

// Texts shown in the open scene, in object order.
Json Texts(const mt::Scene& scene) {
    Json out = Json::array();
    for (size_t i = 0; i < scene.objectCount(); ++i) {
        // An object slot can be null, so it is tested before its component is looked up.
        const mt::GameObject* object = scene.object(i);
        const mt::ui::Text* text = object ? object->GetComponent<mt::ui::Text>() : nullptr;
        if (text && text->isActiveAndEnabled() && !text->text.empty()) out.push_back(text->text);
    }
    return out;
}

}  // namespace

// Inside this class the name Json means this function, so the JSON type has to be written ::Json.
// The type is an ordered one: keys appear in the order they are set here.
std::string DebugState::Json() {
    ::Json state = ::Json::object();
    mt::Engine* engine = mt::Engine::TryGet();
    // Before an engine exists the answer is an empty object, not an error.
    if (!engine) return state.dump();
    mt::Scene& scene = engine->scenes().GetActiveScene();
    state["scene"] = {{"index", scene.buildIndex()}, {"name", scene.name()}};
    state["frame"] = engine->frameCount();
    state["time"] = std::round(engine->time() * 1000.0) / 1000.0;
    state["paused"] = engine->applicationPaused();
    state["screenSize"] = {mt::Screen::width(), mt::Screen::height()};
    state["level"] = LevelController::Instance().GetCurrentLevelNumber();
    // The board as the sim's state record gives it: screen, currentId, remaining, path, cells, gameOver.
    BoardSnapshot::Take().Write(state);
    const GameManager* game = GameManager::Instance();
    // The line manager is reached through the game manager; with either one absent, "drawing" is
    // false.
    const LineManager* line = game ? game->_lineManager.Get() : nullptr;
    state["drawing"] = line && line->IsLineBeingDrawn();
    state["sound"] = SoundController::IsSoundOn();
    state["screens"] = Screens();
    state["buttons"] = Buttons();
    state["texts"] = Texts(scene);
    return state.dump();
}

std::string DebugState::DailyTimes(int days) {
    CalendarDate first;
    std::string error;
    CalendarDate::Parse("2027-01-04", first, error);  // a Monday
    std::vector<double> all, seven;
    // The clamp makes 0 or a negative count one day and stops at 3660.
    for (int i = 0; i < std::clamp(days, 1, 3660); ++i) {
        const CalendarDate day = first.Plus(i);
        GeneratedLevel level;
        const auto start = std::chrono::steady_clock::now();
        // The first day that can't be made ends the run with its error alone; the times gathered
        // so far are dropped.
        if (!DailyPuzzle::Make(day, level, error)) return ::Json{{"error", error}}.dump();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        all.push_back(ms);
        if (level.board.rows == 7) seven.push_back(ms);
    }
    // Takes the list by value, so sorting leaves the caller's order alone. Of 30 times, p50 is the
    // one at index 15 and p99 the one at index 29. Multiplying by 10 around Tenth keeps two
    // decimals: 1.234 becomes 12.3, then 1.23.
    auto figures = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        if (v.empty()) return ::Json::object();
        return ::Json{{"count", v.size()},
                    {"p50", Tenth(v[v.size() / 2] * 10) / 10},
                    {"p99", Tenth(v[std::min(v.size() - 1, v.size() * 99 / 100)] * 10) / 10},
                    {"max", Tenth(v.back() * 10) / 10}};
    };
    return ::Json{{"every", figures(all)}, {"sevenBySeven", figures(seven)}}.dump();
}

std::string DebugState::HintTimes(const std::string& levelFolder) {
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code, a folder that can't be opened gives no entries instead of throwing, and
    // the function ends in the "no levels" answer.
    for (const auto& entry : std::filesystem::directory_iterator(levelFolder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    // Directory order is unspecified; sorting fixes the order of the runs and which unreadable
    // file is reported first.
    std::sort(files.begin(), files.end());
    std::vector<double> ms;
    std::vector<int> path;
    for (const std::string& file : files) {
        LevelBoard start;
        std::string error;
        if (!LevelFile::LoadBoard(file, start, error)) return ::Json{{"error", error}}.dump();
        for (const HintWalk::Board& b : HintWalk::From(start)) {
            const auto begin = std::chrono::steady_clock::now();
            // A new solver for each board, built inside the timed span, so its construction counts
            // and no earlier solver is reused. Only the time is kept; the path found is not looked
            // at.
            LevelSolver solver(b.board);
            solver.NextWinningPath(b.id, path);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    // Has to come before the figures: with no times, size() - 1 would wrap around and the mean
    // would divide by zero.
    if (ms.empty()) return ::Json{{"error", "no levels in " + levelFolder}}.dump();
    auto at = [&ms](double q) {
        // Of 200 times, q 0.99 picks index 198; q 1 would give 200, one past the end, and is held
        // to 199, the largest.
        const size_t i = std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())));
        return std::round(ms[i] * 1000) / 1000;  // to the microsecond
    };
    // The browser's clock is coarse (0.1 ms or so): the mean over all says more than p50.
    double sum = 0;
    for (double m : ms) sum += m;
    return ::Json{{"boards", ms.size()},
                  {"mean", std::round(sum / static_cast<double>(ms.size()) * 1000) / 1000},
                  {"p50", at(0.5)},
                  {"p99", at(0.99)},
                  {"max", at(1)}}
        .dump();
}

#ifdef __EMSCRIPTEN__
// The page reads it through ccall; the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mt_debug_state() {
    // Static, since a pointer into a local string would dangle on return. Each export has a string
    // of its own, so calling one leaves the others' text valid.
    static std::string text;
    text = DebugState::Json();
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* mt_hint_times() {
    static std::string text;
    // A path in the module's own virtual file system, not on the server.
    text = DebugState::HintTimes("/levels");
    return text.c_str();
}

// The page's number is passed on as it is; DailyTimes limits it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mt_daily_times(int days) {
    static std::string text;
    text = DebugState::DailyTimes(days);
    return text.c_str();
}
#endif
