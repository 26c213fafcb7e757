#pragma once
// The model gallery: every prefab, for designers and contributors.
//   Build       one model at a time, large and slowly turning, with its class name; taps step
//               through the models and play their sequences (ModelGallery).
//   BuildSheet  every prefab in a grid with its name under it: a contact sheet.
#include "platform/app/AppGame.h"

namespace mt {
class Scene;
class SceneManager;
}  // namespace mt

class GalleryScene {
public:
    static constexpr const char* kName = "gallery";
    static void Build(mt::Scene& scene);
    static void BuildSheet(mt::Scene& scene);
    // Makes the gallery (or the sheet) the only scene, instead of the game's list.
    static void Register(mt::SceneManager& scenes, bool sheet);
    // What the App boots to show it.
    static mt::AppGame Game(bool sheet);
};
