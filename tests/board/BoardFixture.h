#pragma once
// A real level scene built from level text, opened directly (build index 1) in the App as the
// game assembles it, stepped by the headless driver at 60 frames a second, with the board's
// events recorded in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/GameManager.h"
#include "board/GridManager.h"
#include "board/LineManager.h"
#include "board/PlaceHolderProperties.h"
#include "content/BoardCell.h"
#include "content/GameScenes.h"
#include "content/LevelFile.h"
#include "content/LevelScene.h"
#include "platform/app/App.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/core/Screen.h"

namespace board_test {

constexpr float kFrame = 1.0f / 60.0f;

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mt::AppSettings settings;
        settings.assetsDir = MT_DEFAULT_DATA_DIR;
        app = std::make_unique<mt::App>(std::move(settings));
        driver = std::make_unique<mt::HeadlessDriver>(*app);
        engine = &app->engine();
    }
    void TearDown() override {
        driver.reset();
        app.reset();
        engine = nullptr;
    }

    // Builds the level as build index 1 and runs the first frames, up to the neighbour lists.
    void Load(const std::string& json, int settleFrames = 2) {
        std::string error;
        ASSERT_TRUE(LevelFile::Parse(json, "test.json", level, error)) << error;
        Open(settleFrames);
    }
    // A fresh run of the game on `level`, opened straight at it.
    void Open(int settleFrames = 2) {
        ASSERT_TRUE(app->Boot(GameScenes::WithLevels({{"level", level}}), 1));
        Subscribe();
        Frames(settleFrames);
    }
    void Reload() {
        engine->scenes().LoadScene(1);
        Frames(1);
        Subscribe();
        Frames(2);
    }

    void Frames(int n) { driver->Step(n); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.999f)); }

    GameManager& game() { return *GameManager::Instance(); }
    GridManager& grid() { return *GridManager::Instance(); }
    LineManager& line() { return *game()._lineManager.Get(); }
    PlaceHolderProperties* Cell(int row, int col) {
        BoardCell* place = BoardCell::At(row, col);
        return place ? place->placeHolder() : nullptr;
    }

    // Direct rule calls, as the cell's pointer forwarding makes them.
    void Press(int r, int c) { game().MouseDownPlaceHolder(Cell(r, c), false); }
    void Enter(int r, int c) { game().MouseEnterPlaceHolder(Cell(r, c)); }
    void Hold(bool down) { mt::Input::SetPointer({0, 0}, down); }

    // Screen pixels (bottom-left origin) of a world point, through the level camera.
    mt::Vector2 ScreenOf(const mt::Vector3& world) {
        const mt::Vector3 p = mt::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The real pointer: put it on a cell's centre, held or not, and run a frame.
    void PointerTo(int r, int c, bool down) {
        mt::Input::SetPointer(ScreenOf(Cell(r, c)->transform().position()), down);
        Frames(1);
    }
    // Held, sliding in small steps from cell to cell, as a finger does.
    void Slide(const std::vector<std::pair<int, int>>& cells, int framesPerStep = 6) {
        PointerTo(cells[0].first, cells[0].second, true);
        for (size_t i = 1; i < cells.size(); ++i) {
            const mt::Vector2 a = ScreenOf(Cell(cells[i - 1].first, cells[i - 1].second)->transform().position());
            const mt::Vector2 b = ScreenOf(Cell(cells[i].first, cells[i].second)->transform().position());
            for (int f = 1; f <= framesPerStep; ++f) {
                mt::Input::SetPointer(a + (b - a) * (static_cast<float>(f) / static_cast<float>(framesPerStep)), true);
                Frames(1);
            }
        }
    }
    void Lift() {
        mt::Input::SetPointer(mt::Vector2(mt::Input::mousePosition()), false);
        Frames(1);
    }

    std::vector<std::pair<int, int>> PathCells() {
        std::vector<std::pair<int, int>> out;
        for (PlaceHolderProperties* p : line().Path()) out.push_back(RowCol(p));
        return out;
    }
    std::pair<int, int> RowCol(const PlaceHolderProperties* p) {
        std::pair<int, int> place;
        BoardCell::PlaceOf(p, place.first, place.second);
        return place;
    }

    bool recordEvents = true;  // off where the recorder's own strings would be in the way
    std::vector<std::string> events;
    std::vector<std::vector<std::pair<int, int>>> mergedPaths;
    LevelData level;
    std::unique_ptr<mt::App> app;
    std::unique_ptr<mt::HeadlessDriver> driver;
    mt::Engine* engine = nullptr;

private:
    void Subscribe() {
        if (!recordEvents) return;
        GameManager& g = game();
        g.SuccessfullyLevelFinished.Add([this] { events.push_back("SuccessfullyLevelFinished"); });
        g.LevelFailed.Add([this](bool deadEnd, int id) {
            events.push_back(std::string("LevelFailed(") + (deadEnd ? "true" : "false") + "," + std::to_string(id) + ")");
        });
        g.LinesDestroyed.Add([this] { events.push_back("LinesDestroyed"); });
        g.RightPlaceHolderTouched.Add([this] { events.push_back("RightPlaceHolderTouched"); });
        g.NextIdUpdated.Add([this] {
            events.push_back("NextIdUpdated(" + std::to_string(game().CurrentId()) + "," +
                             std::to_string(game().RemainingCount()) + ")");
        });
        g.CanNotBeReached.Add([this] { events.push_back("CanNotBeReached"); });
        g.SuccessfulMergeOccured.Add([this](bool isWrong, PlaceHolderArray cells) {
            events.push_back(std::string("SuccessfulMergeOccured(") + (isWrong ? "true" : "false") + ")");
            std::vector<std::pair<int, int>> path;
            for (PlaceHolderProperties* p : cells) path.push_back(RowCol(p));
            mergedPaths.push_back(path);
        });
    }
};

}  // namespace board_test
