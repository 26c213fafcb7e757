/*
 * Shows the model prefabs outside the game, either one at a time on a turntable or all together on
 * a sheet. Both views place models on Stand's floor disc and leaning holder, and share a camera
 * that works out its distance from the size to be shown and the screen's shape. Build leaves the
 * choice and building of models to ModelGallery, while BuildSheet builds them itself. Game wraps
 * the chosen view as something the App can boot.
 */
#include "content/GalleryScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ModelGallery.h"
#include "content/LevelScene.h"
#include "content/ModelPrefabs.h"
#include "content/Palette.h"
#include "models/ModelHolderManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/core/Screen.h"
#include "platform/render/TextMesh.h"

namespace {

// Prefabs stand at the back of their cell; the gallery stands them on its own centre.
constexpr float kCellBack = 0.7f;
// Looking down at the models as the board's camera does, the holders leaning them as in play.
constexpr float kElevation = 70.0f;
const mt::Color kFloor{0.83f, 0.80f, 0.74f, 1};
const mt::Color kText{0.23f, 0.2f, 0.3f, 1};

// With a null parent the object stays at the top of the scene and the position counts from the
// origin. Otherwise it counts from the parent, which is why it is set after parenting.
mt::GameObject* Child(mt::Scene& scene, mt::GameObject* parent, std::string name, const mt::Vector3& local = {}) {
    mt::GameObject* o = mt::GameObject::Create(std::move(name), &scene);
    if (parent) o->transform().SetParent(&parent->transform(), false);
    o->transform().SetLocalPosition(local);
    return o;
}

mt::TextMesh* Label(mt::Scene& scene, mt::GameObject* parent, const std::string& text, const mt::Vector3& at, float size) {
    mt::GameObject* o = Child(scene, parent, "Label", at);
    // The same tilt as the camera's, so the letters face it squarely.
    o->transform().SetLocalEulerAngles({kElevation, 0, 0});
    auto* t = o->AddComponent<mt::TextMesh>(text);
    t->characterSize = size;
    t->color = kText;
    return t;
}

// A camera looking at `target` from the front and above, far enough for a box of the given
// half width and half height to fill the screen's shape.
void Camera(mt::Scene& scene, const mt::Vector3& target, float halfWidth, float halfHeight) {
    mt::GameObject* o = mt::GameObject::Create("Main Camera", &scene);
    auto* camera = o->AddComponent<mt::Camera>();
    camera->isMain = true;
    camera->fieldOfView = 30;
    camera->farClipPlane = 500;
    camera->backgroundColor = Palette::Background;
    // The lower limit of 1 keeps the division sound while the screen has no size.
    const float aspect = static_cast<float>(std::max(1, mt::Screen::width())) / static_cast<float>(std::max(1, mt::Screen::height()));
    const float halfV = camera->fieldOfView * 0.5f * mt::kDeg2Rad;
    // Takes the larger of the distances that height and width need, plus 8 percent of margin. For
    // halves of 1.7 on a screen half as wide as it is high, height needs about 6.3 and width about
    // 12.7, so the camera stands about 13.7 away.
    const float distance = std::max(halfHeight / std::tan(halfV), halfWidth / (std::tan(halfV) * aspect)) * 1.08f;
    o->transform().SetEulerAngles({kElevation, 0, 0});
    // Steps back from the target along the view direction, so the rotation must be set first.
    o->transform().SetPosition(target - o->transform().forward() * distance);
    mt::GameObject* light = mt::GameObject::Create("Light", &scene);
    light->transform().SetEulerAngles({50, -30, 0});
    light->AddComponent<mt::Light>();
}

}  // namespace

// Returns the empty holder; putting a model on it is the caller's work.
ModelHolderManager* GalleryScene::Stand(mt::Scene& scene, mt::GameObject* parent, const mt::Vector3& at, float floorRadius) {
    mt::GameObject* stand = Child(scene, parent, "Stand", at);
    mt::GameObject* floor = Child(scene, stand, "Floor", {0, -0.03f, 0});
    // The cylinder is scaled by the diameter: a radius of 1.3 gives 2.6 across.
    floor->transform().SetLocalScale({floorRadius * 2, 0.03f, floorRadius * 2});
    floor->AddComponent<mt::MeshRenderer>(mt::PrimitiveType::Cylinder, mt::Material(kFloor));
    // Leaning as a cell's holder does, turned about the point where the model stands.
    mt::GameObject* holder = Child(scene, stand, "Model Holder", {0, 0, -kCellBack});
    holder->transform().SetLocalEulerAngles({LevelScene::kModelLean, 0, 0});
    return holder->AddComponent<ModelHolderManager>();
}

void GalleryScene::Build(mt::Scene& scene) {
    const std::vector<std::string> names = ModelPrefabs::Names();
    Camera(scene, {0, 0.4f, 0.3f}, 1.7f, 1.7f);
    mt::GameObject* table = Child(scene, nullptr, "Turntable");
    // The stand hangs under the turntable, so floor and model turn together, while the labels
    // below have no parent and stay still.
    ModelHolderManager* holder = Stand(scene, table, {}, 1.3f);
    auto* gallery = mt::GameObject::Create("ModelGallery", &scene)->AddComponent<ModelGallery>();
    gallery->_turntable = table;
    gallery->_holder = holder;
    // The check comes first because front() on an empty list is undefined.
    gallery->_title = Label(scene, nullptr, names.empty() ? "no prefabs" : names.front(), {0, 0.1f, 1.9f}, 0.3f);
    gallery->_status = Label(scene, nullptr, "", {0, 0.1f, -1.25f}, 0.16f);
    Label(scene, nullptr, "<  tap left   |   middle: touch, first, last   |   tap right  >\nbottom: rewind", {0, 0.1f, -1.6f},
          0.1f);
    gallery->_names = names;
}

void GalleryScene::BuildSheet(mt::Scene& scene) {
    const std::vector<std::string> names = ModelPrefabs::Names();
    // At least 1 even without prefabs, so that the clamp has a valid range and cols is never zero;
    // the loop below then makes no tiles.
    const int count = std::max<int>(1, static_cast<int>(names.size()));
    const float aspect = static_cast<float>(std::max(1, mt::Screen::width())) / static_cast<float>(std::max(1, mt::Screen::height()));
    // Columns for roughly square tiles on the sheet's shape.
    const int cols = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count) * aspect))), 1, count);
    // Rounds up so that a part-filled row counts. Ten models at an aspect of 1.6 give 4 columns,
    // since the root of 16 is 4, and 13 / 4 = 3 rows.
    const int rows = (count + cols - 1) / cols;
    constexpr float kTileW = 2.7f, kTileD = 2.9f;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // Fills row by row. With 4 columns and 3 rows, model 5 is at row 1, column 1, which puts
        // it at x = -1.35 and z = 0.
        const int r = i / cols, c = i % cols;
        // Rows run away from the camera, as a board's do.
        const mt::Vector3 at{(static_cast<float>(c) - static_cast<float>(cols - 1) * 0.5f) * kTileW, 0,
                             (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(r)) * kTileD};
        ModelHolderManager* holder = Stand(scene, nullptr, at, 1.05f);
        std::string error;
        // A prefab that fails is logged and its tile keeps floor and name, so the rest of the
        // sheet still appears.
        if (!ModelPrefabs::Build(scene, holder->gameObject(), names[static_cast<size_t>(i)], error)) mt::Log::Error(error);
        Label(scene, nullptr, names[static_cast<size_t>(i)], at + mt::Vector3(0, 0.05f, -1.25f), 0.2f);
    }
    const float halfW = static_cast<float>(cols) * kTileW * 0.5f;
    // The tilted camera sees the sheet's depth shortened by the sine of its elevation: three rows
    // have a half depth of 4.35, seen as about 4.09.
    const float halfH = static_cast<float>(rows) * kTileD * 0.5f * std::sin(kElevation * mt::kDeg2Rad);
    Camera(scene, {0, 0.3f, -0.2f}, halfW, halfH + 0.3f);
}

void GalleryScene::Register(mt::SceneManager& scenes, bool sheet) {
    scenes.SetBuildList({kName});
    scenes.RegisterBuilder(kName, sheet ? BuildSheet : Build);
}

mt::AppGame GalleryScene::Game(bool sheet) {
    mt::AppGame game;
    // There is no level progress to forget here, but the App still gets something it can call.
    game.startFreshRun = [] {};
    // The flag is captured by value because this runs after Game has returned.
    game.setUpScenes = [sheet](mt::SceneManager& scenes, const mt::AppSettings&) {
        Register(scenes, sheet);
        return true;
    };
    return game;
}
