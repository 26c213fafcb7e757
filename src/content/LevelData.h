#pragma once
// One level as its file describes it: the board grid and everything the level scene needs.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "puzzle/LevelBoard.h"

struct LevelCell {
    int row = 0;
    int col = 0;
    int id = 0;          // 0 for a cell that is off in the scene
    bool off = false;    // present in the scene but takes no part
    std::string model;   // model name; empty for none
};

// A board place named by a level file.
struct LevelPlace {
    int row = 0;
    int col = 0;
};
// Cells a tutorial hand slides along, in drawing order; one cell is a tap.
using LevelHandPath = std::vector<LevelPlace>;

struct LevelData {
    std::string file;  // where it was read from, for messages
    int rows = 0;
    int cols = 0;
    std::vector<LevelCell> cells;  // row-major, only the places that hold a cell
    float spacing = 2.0f;          // world units between neighbouring cell centres
    bool dice = false;             // die style instead of ball
    bool largeNumbers = false;     // multiplied values instead of ids
    bool isInstantGameOver = true;
    // Models play their start scenes as the merge passes: the last start where a ball leaves,
    // the first start where the merge ends. Off: only touches move the models.
    bool modelScenes = true;
    std::vector<mt::Color> colors;        // stock colours, entry id - 1; rotated per level
    std::vector<mt::Color> customColors;  // used as they are when not empty
    int firstRow = -1, firstCol = -1;     // reference cells (-1: none)
    int secondRow = -1, secondCol = -1;
    // Merge timings.
    float durationOfEachBallTween = 0.5f;
    // Longest a merge may take from the lift, however long its path: the slides shorten evenly
    // to fit. 0: no limit, every slide takes durationOfEachBallTween.
    float maxMergeDuration = 0;
    float durationShake = 0.25f;
    float shakeStrength = 0.3f;
    int shakeVibrato = 10;
    // Camera: perspective looking down at the board, fitted to the screen shape.
    float fieldOfView = 60.0f;
    float cameraTilt = 70.0f;  // degrees below the horizon
    float cameraDistance = 0;  // 0: far enough that the board fills the reference width
    mt::Vector2 heightWidth{1920, 1080};
    bool fitCamera = true;
    // Tutorial hands: hands[0] shows at the start, each later one after a merge.
    std::vector<LevelHandPath> hands;
    LevelHandPath wrongHand;   // after a merge into a dead end; empty for none
    LevelHandPath wrongHand1;  // instead of hands[2] when the path started at local z 0.19
    bool onlyOneHand = false;  // the first hand goes at the first touch and none follows
    std::string words;         // said with the first hand (the level's goal); empty for none
    std::string card;          // the teaching card the level opens with, once; empty for none

    // The board's plate reaches this share of a cell beyond the outer cells on every side.
    static constexpr float kPlateMargin = 0.25f;
    // The plate's size in world units: x across, y along the rows.
    mt::Vector2 PlateSize() const;

    int HighestId() const;
    // From the camera to the board centre: cameraDistance, or far enough that the board's plate
    // fills the reference screen's width (and height).
    float CameraDistance() const;
    // From the camera to the board's farthest corner.
    float FarthestBoardDistance() const;
    // The ball, die and number of every cell grow on boards that show many cells across the
    // reference screen, so the numbers stay readable; never beyond a share of the cell that
    // would crowd the models and the neighbours.
    float HolderScale() const;
    const LevelCell* CellAt(int row, int col) const;
    // The rules' part of the level (cells, spacing, instant game over), for the puzzle library.
    LevelBoard Board() const;
    // The model a file (or a code) names for the whole id: the one its cells hold, the most
    // common when they differ, none when any cell of it holds none. Cells that differ are
    // written one by one.
    std::string IdModel(int id) const;
};
