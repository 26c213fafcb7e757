#include "content/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/AnimationManager.h"
#include "board/CameraManager.h"
#include "board/GameManager.h"
#include "board/GridManager.h"
#include "board/LevelFinishParticleManager.h"
#include "board/LineManager.h"
#include "board/PlaceHolderBallSelect.h"
#include "board/PlaceHolderGridManager.h"
#include "board/PlaceHolderManager.h"
#include "board/PlaceHolderMouseManager.h"
#include "board/PlaceHolderProperties.h"
#include "models/ModelHolderManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "ui/UIPlaceHolder.h"

namespace {

mt::GameObject* Child(mt::Scene& scene, mt::GameObject& parent, std::string name, const mt::Vector3& local = {}) {
    mt::GameObject* o = mt::GameObject::Create(std::move(name), &scene);
    o->transform().SetParent(&parent.transform(), false);
    o->transform().SetLocalPosition(local);
    return o;
}

// Far enough that the board, with a cell of margin, fills the reference screen's width.
float CameraDistance(const LevelData& level) {
    if (level.cameraDistance > 0) return level.cameraDistance;
    const float width = (static_cast<float>(level.cols) + 1.0f) * level.spacing;
    const float depth = (static_cast<float>(level.rows) + 1.0f) * level.spacing;
    const float aspect = level.heightWidth.y / level.heightWidth.x;
    const float halfV = level.fieldOfView * 0.5f * mt::kDeg2Rad;
    const float halfH = std::atan(std::tan(halfV) * aspect);
    return std::max(width * 0.5f / std::tan(halfH), depth * 0.5f / std::tan(halfV));
}

mt::Camera* BuildCamera(mt::Scene& scene, const LevelData& level) {
    mt::GameObject* o = mt::GameObject::Create("Main Camera", &scene);
    const float tilt = level.cameraTilt;
    o->transform().SetEulerAngles({tilt, 0, 0});
    o->transform().SetPosition(-o->transform().forward() * CameraDistance(level));
    auto* camera = o->AddComponent<mt::Camera>();
    camera->isMain = true;
    camera->fieldOfView = level.fieldOfView;
    camera->farClipPlane = 500;
    auto* fit = o->AddComponent<CameraManager>();
    fit->shouldCallManageCameraRatio = level.fitCamera;
    fit->HeightWidth = level.heightWidth;
    return camera;
}

void BuildBoardSurface(mt::Scene& scene, const LevelData& level) {
    mt::GameObject* o = mt::GameObject::Create("Board", &scene);
    o->SetLayer(LevelScene::kBoardLayer);
    // Below the cells, so the free end must be lifted to the board plane.
    o->transform().SetPosition({0, -0.3f, 0});
    o->transform().SetLocalScale({(static_cast<float>(level.cols) + 2) * level.spacing, 0.2f,
                                  (static_cast<float>(level.rows) + 2) * level.spacing});
}

PlaceHolderProperties* BuildCell(mt::Scene& scene, const LevelData& level, const LevelCell& c) {
    mt::GameObject* o = mt::GameObject::Create("Cell " + std::to_string(c.row) + "," + std::to_string(c.col), &scene);
    o->transform().SetPosition(LevelScene::CellPosition(level, c.row, c.col));
    auto* cell = o->AddComponent<PlaceHolderProperties>();
    o->AddComponent<PlaceHolderMouseManager>();
    auto* grid = o->AddComponent<PlaceHolderGridManager>();
    if (c.row == level.firstRow && c.col == level.firstCol) grid->_place = Place::First;
    if (c.row == level.secondRow && c.col == level.secondCol) grid->_place = Place::Second;
    cell->isOff = c.off;
    cell->_placeHolderId = c.off ? 1 : c.id;

    mt::GameObject* holder = Child(scene, *o, "Holder", {0, 0.35f, 0});
    cell->_holder = holder;
    mt::GameObject* ball = Child(scene, *holder, "Ball");
    ball->AddComponent<PlaceHolderBallSelect>();
    ball->SetActive(!level.dice);
    cell->_ball = ball;
    mt::GameObject* dice = Child(scene, *holder, "Dice");
    dice->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    dice->SetActive(level.dice);
    cell->_dice = dice;
    mt::GameObject* question = Child(scene, *o, "Question", {0, 1.2f, 0});
    question->SetActive(false);
    cell->_questionSprite = question;
    cell->_defaultCanvas = Child(scene, *holder, "Number", {0, 0.5f, 0});
    cell->_textLargeCanvas = Child(scene, *holder, "Large Number", {0, 0.5f, 0});
    cell->_startCanvas = Child(scene, *o, "Start");
    cell->_startCanvas->SetActive(false);
    cell->_image = Child(scene, *o, "Image");

    mt::GameObject* modelHolder = Child(scene, *o, "Model Holder", {0, 0.9f, 0});
    cell->_modelHolderManager = modelHolder->AddComponent<ModelHolderManager>();
    if (c.off) holder->SetActive(false);
    return cell;
}

}  // namespace

mt::Vector3 LevelScene::CellPosition(const LevelData& level, int row, int col) {
    const float x = (static_cast<float>(col) - static_cast<float>(level.cols - 1) * 0.5f) * level.spacing;
    const float z = (static_cast<float>(level.rows - 1) * 0.5f - static_cast<float>(row)) * level.spacing;
    return {x, 0, z};
}

void LevelScene::Build(mt::Scene& scene, const LevelData& level) {
    mt::Camera* camera = BuildCamera(scene, level);
    BuildBoardSurface(scene, level);

    mt::GameObject* managers = mt::GameObject::Create("GameManager", &scene);
    auto* game = managers->AddComponent<GameManager>();
    game->isInstantGameOver = level.isInstantGameOver;
    game->_layer = 1 << kBoardLayer;
    game->_camera = camera;

    auto* grid = mt::GameObject::Create("GridManager", &scene)->AddComponent<GridManager>();
    auto* style = mt::GameObject::Create("PlaceHolderManager", &scene)->AddComponent<PlaceHolderManager>();
    style->_ballType = level.dice ? BallType::Dice : BallType::Ball;
    style->_textType = level.largeNumbers ? TextType::Large : TextType::Small;
    style->_ballMaterials = level.colors;
    style->_diceMaterials = level.colors;
    style->_customBallMaterials = level.customColors;
    style->_customDiceMaterials = level.customColors;

    auto* line = mt::GameObject::Create("LineManager", &scene)->AddComponent<LineManager>();
    game->_lineManager = line;

    auto* animation = mt::GameObject::Create("AnimationManager", &scene)->AddComponent<AnimationManager>();
    animation->durationOfEachBallTween = level.durationOfEachBallTween;
    animation->durationShake = level.durationShake;
    animation->strength = level.shakeStrength;
    animation->shakeVibtro = level.shakeVibrato;
    game->_animationManager = animation;

    auto* particles = mt::GameObject::Create("LevelFinishParticles", &scene)->AddComponent<LevelFinishParticleManager>();
    game->_levelFinishParticleManager = particles;

    mt::GameObject* inGame = mt::GameObject::Create("In Game Cell", &scene);
    auto* copy = inGame->AddComponent<UIPlaceHolder>();
    copy->_holder = inGame;
    grid->_currentConnectPlaceHolder = copy;

    for (const LevelCell& c : level.cells) BuildCell(scene, level, c);
}
