#pragma once
// The interface of a level scene: a canvas drawn by its own camera over the board, with the in-game
// screen (level label, the pulsing hint panel, skip button, praise texts, cross, tutorial hands),
// the level-completed and level-failed screens with the hint panels, and the sound button. The
// cell copies on the panels are small 3D cells on the interface layer, held on their panel slots.
#include "content/LevelData.h"

namespace mt {
class Camera;
class Scene;
}  // namespace mt
class UIPlaceHolder;
class UIShowLevel;

class LevelUI {
public:
    // Layer of everything the interface camera draws; the board's camera leaves it out.
    static constexpr int kInterfaceLayer = 5;

    // Builds it all into the scene, fields set, before activation, and points the level label at
    // the screens' level texts. Returns the in-game cell copy, which the board keeps on the
    // current id.
    static UIPlaceHolder* Build(mt::Scene& scene, const LevelData& level, mt::Camera& boardCamera,
                                UIShowLevel& levelLabel);
};
