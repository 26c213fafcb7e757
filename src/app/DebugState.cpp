#include "app/DebugState.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "board/GameManager.h"
#include "board/GridManager.h"
#include "board/LineManager.h"
#include "board/PlaceHolderProperties.h"
#include "audio/SoundController.h"
#include "level/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

using Json = nlohmann::ordered_json;

namespace {

double Tenth(double v) { return std::round(v * 10.0) / 10.0; }

// Cells are named "Cell row,col" by the level builder.
bool RowCol(const mt::GameObject& object, int& row, int& col) {
    return std::sscanf(object.name().c_str(), "Cell %d,%d", &row, &col) == 2;
}

Json Cells() {
    Json out = Json::array();
    const GridManager* grid = GridManager::Instance();
    const mt::Camera* camera = mt::Camera::main();
    if (!grid || !camera) return out;
    const double height = mt::Screen::height();
    for (const PlaceHolderProperties* cell : grid->AllPlaceHolders()) {
        int row = -1, col = -1;
        if (!cell || !RowCol(cell->gameObject(), row, col)) continue;
        const mt::Vector3 p = camera->WorldToScreenPoint(cell->transform().position());
        out.push_back({row, col, cell->PlaceHolderId(), cell->IsOff() || !cell->gameObject().activeInHierarchy(),
                       Tenth(p.x), Tenth(height - p.y)});
    }
    return out;
}

// The path being drawn, as [row, col] pairs from the pressed cell on.
Json Path(const GameManager* game) {
    Json out = Json::array();
    const LineManager* line = game ? game->_lineManager.Get() : nullptr;
    if (!line) return out;
    for (const PlaceHolderProperties* cell : line->Path()) {
        int row = -1, col = -1;
        if (cell && RowCol(cell->gameObject(), row, col)) out.push_back({row, col});
    }
    return out;
}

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
        if (!b->isActiveAndEnabled() || b->destroyed() || !b->IsOnScreen() || !b->ScreenRect(r)) continue;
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
        const mt::GameObject* object = scene.object(i);
        const mt::ui::Text* text = object ? object->GetComponent<mt::ui::Text>() : nullptr;
        if (text && text->isActiveAndEnabled() && !text->text.empty()) out.push_back(text->text);
    }
    return out;
}

}  // namespace

std::string DebugState::Json() {
    ::Json state = ::Json::object();
    mt::Engine* engine = mt::Engine::TryGet();
    if (!engine) return state.dump();
    mt::Scene& scene = engine->scenes().GetActiveScene();
    state["scene"] = {{"index", scene.buildIndex()}, {"name", scene.name()}};
    state["frame"] = engine->frameCount();
    state["time"] = std::round(engine->time() * 1000.0) / 1000.0;
    state["paused"] = engine->applicationPaused();
    state["screen"] = {mt::Screen::width(), mt::Screen::height()};
    state["level"] = LevelController::Instance().GetCurrentLevelNumber();
    const GameManager* game = GameManager::Instance();
    state["currentId"] = game ? game->CurrentId() : 0;
    state["gameOver"] = game && game->IsGameOver();
    const LineManager* line = game ? game->_lineManager.Get() : nullptr;
    state["drawing"] = line && line->IsLineBeingDrawn();
    state["path"] = Path(game);
    state["sound"] = SoundController::IsSoundOn();
    state["screens"] = Screens();
    state["cells"] = Cells();
    state["buttons"] = Buttons();
    state["texts"] = Texts(scene);
    return state.dump();
}

#ifdef __EMSCRIPTEN__
// The page reads it through ccall; the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mt_debug_state() {
    static std::string text;
    text = DebugState::Json();
    return text.c_str();
}
#endif
