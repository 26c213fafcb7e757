/*
 * Copies the open scene's state into plain values and writes them out as JSON. Take asks each
 * manager in turn, using zero, false or empty where one is absent, and then walks the scene's
 * objects for the cells. Write works from the stored values alone and never goes back to the
 * scene. Positions are turned to a top-left origin and rounded while they are being taken.
 */
#include "content/BoardSnapshot.h"

#include <cmath>

#include "board/GameManager.h"
#include "board/LineManager.h"
#include "board/MergeUndo.h"
#include "board/PlaceHolderProperties.h"
#include "content/BoardCell.h"
#include "content/LevelEditor.h"
#include "content/LevelUI.h"
#include "level/ScreenName.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/core/Screen.h"
#include "ui/HintManager.h"

namespace {

// Scales, rounds to a whole number and scales back: 12.34 becomes 123.4, then 123, then 12.3.
double Tenth(double v) { return std::round(v * 10.0) / 10.0; }

}  // namespace

BoardSnapshot BoardSnapshot::Take() {
    BoardSnapshot out;
    out.screen = ScreenName::Current();
    const GameManager* game = GameManager::Instance();
    out.currentId = game ? game->CurrentId() : 0;
    out.remaining = game ? game->RemainingCount() : 0;
    out.gameOver = game && game->IsGameOver();
    const HintManager* hint = HintManager::Instance();
    out.hintsLeft = hint ? hint->HintsLeft() : 0;
    const MergeUndo* undo = MergeUndo::Instance();
    out.canUndo = undo && undo->CanUndo();
    // The line is reached through the game manager, so without a game the path stays empty.
    if (const LineManager* line = game ? game->_lineManager.Get() : nullptr) {
        for (const PlaceHolderProperties* cell : line->Path()) {
            // A cell without a place is still added, as (-1, -1), so the path keeps its length and
            // order.
            int row = -1, col = -1;
            BoardCell::PlaceOf(cell, row, col);
            out.path.emplace_back(row, col);
        }
    }
    // Rectangles count y upwards, so the top edge is max.y. On a screen 800 high, a part from y
    // 100 to 180 is reported at y 620 with height 80.
    const double height = mt::Screen::height();
    for (const LevelUI::Part& p : LevelUI::VisibleParts())
        out.ui.push_back({p.name, Tenth(p.rect.min.x), Tenth(height - p.rect.max.y), Tenth(p.rect.max.x - p.rect.min.x),
                          Tenth(p.rect.max.y - p.rect.min.y)});
    // With no editor this field stays null, which is what Write tests before adding the key.
    if (const LevelEditor* editor = LevelEditor::Instance()) {
        nlohmann::ordered_json places = nlohmann::ordered_json::array();
        for (const LevelEditor::Place& p : editor->Places())
            places.push_back({p.row, p.col, p.value, Tenth(p.x), Tenth(height - p.y)});
        const EditorBoard& board = LevelEditor::Board();
        // A braced list whose entries are all pairs starting with a string becomes a JSON object.
        // The selected id indexes the models directly, so it must lie within that array.
        out.editor = {{"rows", board.rows},           {"cols", board.cols},
                      {"diagonal", board.diagonal},   {"dice", board.dice},
                      {"largeNumbers", board.largeNumbers}, {"selectedId", editor->selectedId()},
                      {"model", board.models[static_cast<size_t>(editor->selectedId())]},
                      {"places", std::move(places)},  {"verdict", editor->verdict().summary},
                      {"winnable", editor->verdict().winnable}, {"rating", editor->verdict().rating},
                      {"firstPaths", editor->verdict().firstPaths}, {"code", board.Code()},
                      {"link", editor->link()}};
    }
    const mt::Camera* camera = mt::Camera::main();
    // Without a camera no cell has a screen position: the cells stay empty, but everything
    // gathered so far is still returned.
    if (!camera) return out;
    const mt::Scene& scene = mt::SceneManager::Get().GetActiveScene();
    // Cells come out in the order of the scene's objects. Empty slots, and objects lacking either
    // of the two cell components, are passed over.
    for (size_t i = 0; i < scene.objectCount(); ++i) {
        const mt::GameObject* object = scene.object(i);
        const BoardCell* place = object ? object->GetComponent<BoardCell>() : nullptr;
        const PlaceHolderProperties* cell = place ? place->placeHolder() : nullptr;
        if (!cell) continue;
        const mt::Vector3 p = camera->WorldToScreenPoint(cell->transform().position());
        const ModelHolderManager* holder = cell->_modelHolderManager.Get();
        // A model that has left its cell (the cell no longer takes part) is not shown.
        const ModelAnimationBase* model =
            holder && holder->gameObject().activeInHierarchy() ? holder->_modelAnimationBase.Get() : nullptr;
        // Off covers both a cell that is out of play and one whose object is hidden. The row stays
        // in the list either way, so readers can still find the place.
        out.cells.push_back({place->row, place->col, cell->PlaceHolderId(), cell->IsOff() || !object->activeInHierarchy(),
                             Tenth(p.x), Tenth(height - p.y), model ? std::string(model->ModelClassName()) : std::string()});
    }
    return out;
}

// An ordered_json keeps keys in the order they are first assigned, so the order of these
// statements is the order of the record's fields.
void BoardSnapshot::Write(nlohmann::ordered_json& record) const {
    record["screen"] = screen;
    record["currentId"] = currentId;
    record["remaining"] = remaining;
    nlohmann::ordered_json pathJson = nlohmann::ordered_json::array();
    // Two numbers in braces become an array, since the first is not a string.
    for (const auto& [row, col] : path) pathJson.push_back({row, col});
    record["path"] = std::move(pathJson);
    nlohmann::ordered_json cellsJson = nlohmann::ordered_json::array();
    // Each cell is an array read by position, so a new value belongs at the end. An empty model
    // name is written as null to keep the seventh position filled.
    for (const Cell& c : cells)
        cellsJson.push_back({c.row, c.col, c.id, c.off, c.x, c.y,
                             c.model.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(c.model)});
    record["cells"] = std::move(cellsJson);
    record["gameOver"] = gameOver;
    record["hintsLeft"] = hintsLeft;
    record["canUndo"] = canUndo;
    nlohmann::ordered_json uiJson = nlohmann::ordered_json::array();
    for (const Part& p : ui) uiJson.push_back({{"name", p.name}, {"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h}});
    record["ui"] = std::move(uiJson);
    if (!editor.is_null()) record["editor"] = editor;
}
