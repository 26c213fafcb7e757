#pragma once
// The interface of a level scene: a canvas drawn by its own camera over the board, with the in-game
// screen (level label, the pulsing hint panel, skip button, praise texts, cross, tutorial hands),
// the level-completed and level-failed screens with the hint panels, and the sound button. The
// cell copies on the panels are small 3D cells on the interface layer, held on their panel slots.
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "platform/ui/RectTransform.h"

namespace mt {
class Camera;
class Scene;
}  // namespace mt
class HintManager;
class UIPlaceHolder;
class UIShowLevel;

class LevelUI {
public:
    // Layer of everything the interface camera draws; the board's camera leaves it out.
    static constexpr int kInterfaceLayer = 5;
    // One button or panel of the interface as it is drawn now, in screen pixels (bottom-left
    // origin), so that tests and read-outs can tell what covers the board.
    struct Part {
        std::string name;
        mt::Rect rect;
    };
    // The buttons and panels of the open level that are shown and on screen, in object order.
    static std::vector<Part> VisibleParts();

    // Builds it all into the scene, fields set, before activation, screen by screen from the
    // places of ui/LevelPlaces.h, and points the level label at the screens' level texts.
    // Returns the in-game cell copy, which the board keeps on the current id, and the hint,
    // which the board's cells are handed to.
    struct Built {
        UIPlaceHolder* inGameCopy = nullptr;
        HintManager* hint = nullptr;
    };
    static Built Build(mt::Scene& scene, const LevelData& level, mt::Camera& boardCamera, UIShowLevel& levelLabel);
};
