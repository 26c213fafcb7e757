#pragma once
// The model gallery: every prefab, for designers and contributors.
//   Build       one model at a time, large and slowly turning, with its class name; taps step
//               through the models and play their sequences (ModelGallery).
//   BuildSheet  every prefab in a grid with its name under it: a contact sheet.
#include "platform/app/AppGame.h"

#include "platform/core/Math.h"

namespace mt {
class GameObject;
class Scene;
class SceneManager;
}  // namespace mt
class ModelHolderManager;

class GalleryScene {
public:
    static constexpr const char* kName = "gallery";
    static void Build(mt::Scene& scene);
    static void BuildSheet(mt::Scene& scene);
    // Makes the gallery (or the sheet) the only scene, instead of the game's list.
    static void Register(mt::SceneManager& scenes, bool sheet);
    // What the App boots to show it.
    static mt::AppGame Game(bool sheet);
    // A floor disc with a model holder on it, the model's cell back edge on its centre, leaning
    // as a cell's holder does: how the gallery (and the editor's strip) shows a model.
    static ModelHolderManager* Stand(mt::Scene& scene, mt::GameObject* parent, const mt::Vector3& at, float floorRadius);
};
