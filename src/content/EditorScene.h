#pragma once
// Builds the level editor's scene (LevelEditor): the board's camera and light, the strip's
// camera, and the interface with every button named as the `ui` rects and the sim's taps know
// them (docs/editor.md).
namespace mt {
class Scene;
}

class EditorScene {
public:
    static void Build(mt::Scene& scene);
};
