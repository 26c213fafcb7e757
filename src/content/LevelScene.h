#pragma once
// Builds a level scene from a level file's data: the camera, the board surface, the managers,
// the line, the particles and one cell per board place, every field set before activation.
#include <string>
#include <vector>

#include "content/LevelData.h"

namespace mt {
class GameObject;
class Scene;
}
class ModelHolderManager;

class LevelScene {
public:
    // Layer of the surface under the board that the free end of the line follows.
    static constexpr int kBoardLayer = 8;
    // Degrees the cell's model holder leans its model back, top away from the camera, so that
    // fronts show under the steep view (the gallery leans them alike).
    static constexpr float kModelLean = 40.0f;
    // Layer of the effects drawn over the interface (the win's confetti), by a camera of their own.
    static constexpr int kOverEverythingLayer = 9;

    static void Build(mt::Scene& scene, const LevelData& level);
    // The level scene named NAME from levelFolder/NAME.json; a file that cannot be used is
    // logged (naming the file and the field) and the scene opens empty.
    static void BuildFromFile(mt::Scene& scene, const std::string& levelFolder);
    // Where the level files are in an assets folder.
    static std::string LevelFolder(const std::string& assetsDir);
    // Layer of objects being built that the cameras leave out until they are ready.
    static constexpr int kUnseenLayer = 10;
    // A cell's model holder, with the named model in it (none for an empty name); a model that
    // cannot be built is logged once per name in `reported`.
    static ModelHolderManager* BuildModelHolder(mt::Scene& scene, mt::GameObject& cell, const LevelData& level,
                                                const std::string& model, std::vector<std::string>& reported);
    // World centre of a board place.
    static mt::Vector3 CellPosition(const LevelData& level, int row, int col);
};
