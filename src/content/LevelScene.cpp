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
#include "board/MergeUndo.h"
#include "board/PlaceHolderBallSelect.h"
#include "board/PlaceHolderGridManager.h"
#include "board/PlaceHolderManager.h"
#include "board/PlaceHolderMouseManager.h"
#include "board/PlaceHolderProperties.h"
#include "models/ModelHolderManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "content/BoardCell.h"
#include "content/LevelColliders.h"
#include "content/ModelFit.h"
#include "content/LevelFile.h"
#include "content/LevelServices.h"
#include "content/LevelUI.h"
#include "content/LiveModels.h"
#include "content/ModelPrefabs.h"
#include "content/ParticlePresets.h"
#include "content/Palette.h"
#include "level/ScreenName.h"
#include "level/UIShowLevel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "ui/DeadEndMarker.h"
#include "board/UIPlaceHolder.h"
#include "ui/HintManager.h"
#include "ui/InterfaceLayout.h"
#include "ui/LevelPlaces.h"
#include "ui/UIQuestionAnimation.h"

namespace {

mt::GameObject* Child(mt::Scene& scene, mt::GameObject& parent, std::string name, const mt::Vector3& local = {}) {
    mt::GameObject* o = mt::GameObject::Create(std::move(name), &scene);
    o->transform().SetParent(&parent.transform(), false);
    o->transform().SetLocalPosition(local);
    return o;
}

const mt::Color kPocketColor{0.93f, 0.91f, 0.87f, 1};
const mt::Color kBoardColor{0.83f, 0.80f, 0.74f, 1};
// The top of a ball or die above the board plane, where a cell's number sits.
constexpr float kStandingHeight = 0.9f;

// A square plate whose blend shape 0 sinks and darkens its round pocket: 0 light, 100 dark.
// Sixteen sides are a round rim at the size a cell is seen (a 36-cell board draws the thirty-two
// sides' 8,000 triangles for nothing).
std::shared_ptr<const mt::Mesh> PocketMesh() {
    static std::shared_ptr<const mt::Mesh> mesh = std::make_shared<mt::Mesh>(mt::Primitives::Pocket(0.4f, 0.12f, 0.45f, 16));
    return mesh;
}

// The ball, 1 across: a ball is at most a few dozen pixels wide on a phone, where twelve sides
// and eight bands shade as smoothly as the stock sphere's twenty by fourteen.
std::shared_ptr<const mt::Mesh> BallMesh() {
    static std::shared_ptr<const mt::Mesh> mesh = std::make_shared<mt::Mesh>(mt::Primitives::Sphere(0.5f, 12, 8));
    return mesh;
}

// The die is modelled a hundred times too large and shown at scale 0.01, the scale its pulse
// works around.
std::shared_ptr<const mt::Mesh> DiceMesh() {
    static std::shared_ptr<const mt::Mesh> mesh =
        std::make_shared<mt::Mesh>(mt::Primitives::RoundedBox(mt::Vector3(78), 16, 4));
    return mesh;
}

// The number faces the camera: on the die's top face, or in the middle of the ball (world text
// shows through its ball). A soft dark rim keeps it readable on light colours.
mt::TextMesh* Text(mt::Scene& scene, mt::GameObject& parent, const char* name, float tilt, float size, float lift) {
    mt::GameObject* o = Child(scene, parent, name, {0, lift, 0});
    o->transform().SetLocalEulerAngles({tilt, 0, 0});
    auto* text = o->AddComponent<mt::TextMesh>();
    text->color = Palette::NumberFill;
    text->characterSize = size;
    // A dark rim as strong as the sprites' outlines: the white number reads on yellow as on blue.
    text->outlineColor = Palette::NumberRim;
    text->outlineWidth = 0.7f;
    return text;
}

mt::Camera* BuildCamera(mt::Scene& scene, const LevelData& level) {
    mt::GameObject* o = mt::GameObject::Create("Main Camera", &scene);
    o->transform().SetEulerAngles({level.cameraTilt, 0, 0});
    o->transform().SetPosition(-o->transform().forward() * level.CameraDistance());
    auto* camera = o->AddComponent<mt::Camera>();
    camera->isMain = true;
    camera->fieldOfView = level.fieldOfView;
    camera->farClipPlane = 500;
    camera->backgroundColor = Palette::Background;
    camera->cullingMask &= ~(1 << LevelScene::kOverEverythingLayer | 1 << LevelScene::kUnseenLayer);
    // Draws the confetti after the interface, so the win's veil does not mute it.
    mt::GameObject* over = mt::GameObject::Create("Confetti Camera", &scene);
    auto* overCamera = over->AddComponent<mt::Camera>();
    overCamera->fieldOfView = level.fieldOfView;
    overCamera->farClipPlane = 500;
    overCamera->cullingMask = 1 << LevelScene::kOverEverythingLayer;
    overCamera->clearFlags = mt::CameraClear::DepthOnly;
    overCamera->depth = 20;
    auto* fit = o->AddComponent<CameraManager>();
    fit->_sameView.emplace_back(overCamera);
    fit->shouldCallManageCameraRatio = level.fitCamera;
    fit->HeightWidth = level.heightWidth;
    // The board's plate and what stands on its cells stay on screen, between the bars.
    const float halfX = level.PlateSize().x * 0.5f;
    const float halfZ = level.PlateSize().y * 0.5f;
    for (float y : {0.0f, kStandingHeight})
        for (float x : {-halfX, halfX})
            for (float z : {-halfZ, halfZ}) fit->_keepInView.push_back({x, y, z});
    fit->_reservedTop = LevelPlaces::kTopBarHeight;
    fit->_reservedBottom = LevelPlaces::kBottomBarHeight;
    fit->_reservedLeftWhenWide = InterfaceLayout::kColumnWidth;
    fit->_marginWhenWide = 30;
    mt::GameObject* light = mt::GameObject::Create("Light", &scene);
    light->transform().SetEulerAngles({50, -30, 0});
    light->AddComponent<mt::Light>();
    return camera;
}

// The surface under the cells that the line's free end follows; it lies below the board plane.
void BuildBoardSurface(mt::Scene& scene, const LevelData& level) {
    mt::GameObject* o = mt::GameObject::Create("Board", &scene);
    o->SetLayer(LevelScene::kBoardLayer);
    o->transform().SetPosition({0, -0.2f, 0});
    o->transform().SetLocalScale({level.PlateSize().x, 0.2f, level.PlateSize().y});
    LevelColliders::AddBoardCollider(*o);
    o->AddComponent<mt::MeshRenderer>(mt::PrimitiveType::RoundedBox, mt::Material(kBoardColor));
}

// A model that cannot be built leaves its cell empty; the level plays on. Each bad name is
// reported once per level.
void BuildModel(mt::Scene& scene, mt::GameObject& holder, const LevelData& level, const std::string& name,
                std::vector<std::string>& reported) {
    if (name.empty()) return;
    std::string error;
    if (ModelPrefabs::Build(scene, holder, name, error)) return;
    if (std::find(reported.begin(), reported.end(), name) != reported.end()) return;
    reported.push_back(name);
    mt::Log::Error((level.file.empty() ? std::string("level") : level.file) + ": model \"" + name + "\": " + error);
}

PlaceHolderProperties* BuildCell(mt::Scene& scene, const LevelData& level, const LevelCell& c,
                                 std::vector<std::string>& reported) {
    mt::GameObject* o = mt::GameObject::Create("Cell " + std::to_string(c.row) + "," + std::to_string(c.col), &scene);
    o->transform().SetPosition(LevelScene::CellPosition(level, c.row, c.col));
    auto* place = o->AddComponent<BoardCell>();
    place->row = c.row;
    place->col = c.col;
    auto* cell = o->AddComponent<PlaceHolderProperties>();
    o->AddComponent<PlaceHolderMouseManager>();
    auto* grid = o->AddComponent<PlaceHolderGridManager>();
    if (c.row == level.firstRow && c.col == level.firstCol) grid->_place = Place::First;
    if (c.row == level.secondRow && c.col == level.secondCol) grid->_place = Place::Second;
    cell->isOff = c.off;
    cell->_placeHolderId = c.off ? 1 : c.id;
    LevelColliders::AddCellCollider(*cell, level.spacing);

    mt::GameObject* border = Child(scene, *o, "Border", {0, 0.01f, 0});
    border->transform().SetLocalScale(mt::Vector3(level.spacing * 0.94f));
    auto* pocket = border->AddComponent<mt::SkinnedMeshRenderer>(PocketMesh(), mt::Material(kPocketColor));
    pocket->SetBlendShapeWeight(0, 0);  // light, and the weight list exists before play
    cell->_borderSkinRenderer = pocket;

    mt::GameObject* holder = Child(scene, *o, "Holder", {0, 0.45f, 0});
    holder->transform().SetLocalScale(mt::Vector3(level.HolderScale()));
    cell->_holder = holder;
    mt::GameObject* dice = Child(scene, *holder, "Dice");
    dice->transform().SetLocalScale(mt::Vector3(0.01f));
    auto* diceRenderer = dice->AddComponent<mt::MeshRenderer>(DiceMesh());
    diceRenderer->SetEnabled(level.dice);
    cell->_dice = dice;
    // The ball rides on the die object so that the pulse shows in both styles.
    mt::GameObject* ball = Child(scene, *dice, "Ball");
    ball->transform().SetLocalScale(mt::Vector3(80));
    ball->AddComponent<mt::MeshRenderer>(BallMesh());
    ball->AddComponent<PlaceHolderBallSelect>();
    ball->SetActive(!level.dice);
    cell->_ball = ball;

    const float tilt = level.cameraTilt;
    mt::GameObject* small = Child(scene, *holder, "Number");
    small->SetActive(!level.largeNumbers);
    cell->_defaultCanvas = small;
    const float lift = level.dice ? 0.45f : 0.0f;
    cell->UI_textOrder = Text(scene, *small, "Text", tilt, 0.7f, lift);
    mt::GameObject* large = Child(scene, *holder, "Large Number");
    large->SetActive(level.largeNumbers);
    cell->_textLargeCanvas = large;
    cell->UI_LargeTextOrder = Text(scene, *large, "Text", tilt, 0.42f, lift);

    // A badge at the ball's upper right, beside its number and never over it; large enough to
    // find at a glance on a failed board.
    const float half = level.spacing * 0.5f;
    mt::GameObject* question = Child(scene, *o, "Question", {half * 0.62f, 1.2f, half * 0.3f});
    question->transform().SetLocalEulerAngles({tilt, 0, 0});
    question->AddComponent<mt::SpriteRenderer>("question_mark")->size = {0.8f, 0.88f};
    // Small until it first shows, then it pops in.
    question->transform().SetLocalScale(mt::Vector3(0.2f));
    question->AddComponent<UIQuestionAnimation>();
    question->SetActive(false);
    cell->_questionSprite = question;

    mt::GameObject* start = Child(scene, *o, "Start", {0, 0.05f, 0});
    start->SetActive(false);
    cell->_startCanvas = start;
    mt::GameObject* round = Child(scene, *start, "Round");
    round->transform().SetLocalEulerAngles({90, 0, 0});
    cell->round = round->AddComponent<mt::SpriteRenderer>("round");
    cell->_image = Child(scene, *o, "Image");

    cell->_modelHolderManager = LevelScene::BuildModelHolder(scene, *o, level, c.off ? std::string() : c.model, reported);
    if (c.off) holder->SetActive(false);
    return cell;
}

LevelFinishParticleManager* BuildParticles(mt::Scene& scene, const LevelData& level) {
    auto* manager = mt::GameObject::Create("LevelFinishParticles", &scene)->AddComponent<LevelFinishParticleManager>();
    const float half = static_cast<float>(level.cols) * level.spacing * 0.5f;
    for (float x : {-half, half}) {
        mt::GameObject* o = mt::GameObject::Create("Confetti", &scene);
        o->SetLayer(LevelScene::kOverEverythingLayer);
        o->transform().SetPosition({x, 0.5f, 0});
        o->transform().SetEulerAngles({-60, x < 0 ? 25.0f : -25.0f, 0});
        auto* p = o->AddComponent<mt::ParticleSystem>();
        p->loop = false;
        p->duration = 1.5f;
        p->rateOverTime = 0;
        p->bursts = {{0, 80, 1, 0.01f}};
        p->startLifetime = {1.5f, 2.5f};
        p->startSpeed = {8, 14};
        p->startSize = {0.15f, 0.3f};
        p->gravityModifier = 0.6f;
        p->renderMode = mt::ParticleRenderMode::Confetti;
        p->startColors = level.colors.empty() ? std::vector<mt::Color>{mt::Color()} : level.colors;
        manager->_partcicleSystems.push_back(p);
    }
    return manager;
}

MaterialList Materials(const std::vector<mt::Color>& colors) {
    MaterialList list;
    for (const mt::Color& c : colors) list.push_back(std::make_shared<mt::Material>(c));
    return list;
}

}  // namespace

mt::Vector3 LevelScene::CellPosition(const LevelData& level, int row, int col) {
    const float x = (static_cast<float>(col) - static_cast<float>(level.cols - 1) * 0.5f) * level.spacing;
    const float z = (static_cast<float>(level.rows - 1) * 0.5f - static_cast<float>(row)) * level.spacing;
    return {x, 0, z};
}

void LevelScene::Build(mt::Scene& scene, const LevelData& level) {
    // The label first: it advances the level counters before anything else wakes.
    UIShowLevel* label = LevelServices::AddLevelLabel(scene, {}, {});
    LevelServices::AddLevelManager(scene);
    ScreenName::Add(*mt::GameObject::Create("Screen", &scene), "level");
    mt::Camera* camera = BuildCamera(scene, level);
    const LevelUI::Built ui = LevelUI::Build(scene, level, *camera, *label);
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
    style->_ballMaterials = Materials(level.colors);
    style->_diceMaterials = Materials(level.colors);
    style->_customBallMaterials = Materials(level.customColors);
    style->_customDiceMaterials = Materials(level.customColors);

    mt::GameObject* lineObject = mt::GameObject::Create("LineManager", &scene);
    auto* renderer = lineObject->AddComponent<mt::LineRenderer>();
    renderer->startWidth = renderer->endWidth = level.spacing * 0.16f;
    renderer->depthBias = 0.3f;  // over the cell plates, under the balls
    auto* line = lineObject->AddComponent<LineManager>();
    line->_line = renderer;
    game->_lineManager = line;

    auto* animation = mt::GameObject::Create("AnimationManager", &scene)->AddComponent<AnimationManager>();
    animation->durationOfEachBallTween = level.durationOfEachBallTween;
    animation->maxDuration = level.maxMergeDuration;
    animation->durationShake = level.durationShake;
    animation->strength = level.shakeStrength;
    animation->shakeVibtro = level.shakeVibrato;
    animation->playModelScenes = level.modelScenes;
    game->_animationManager = animation;

    game->_levelFinishParticleManager = BuildParticles(scene, level);
    grid->_currentConnectPlaceHolder = ui.inGameCopy;
    game->_mergeUndo = mt::GameObject::Create("MergeUndo", &scene)->AddComponent<MergeUndo>();

    std::vector<std::string> reported;
    ui.hint->_cells.assign(static_cast<size_t>(level.rows) * static_cast<size_t>(level.cols), nullptr);
    LiveModels* live = level.modelScenes ? mt::GameObject::Create("LiveModels", &scene)->AddComponent<LiveModels>() : nullptr;
    if (live) live->_level = level;
    for (const LevelCell& c : level.cells) {
        PlaceHolderProperties* cell = BuildCell(scene, level, c, reported);
        ui.hint->_cells[static_cast<size_t>(c.row * level.cols + c.col)] = cell;
        if (live) live->_cells.push_back({cell, {{c.id, cell->_modelHolderManager}}, 0, false});
    }

    // The ring that marks where a path got stuck, flat on the board under the ball.
    mt::GameObject* mark = mt::GameObject::Create("Dead End Mark", &scene);
    mark->transform().SetEulerAngles({90, 0, 0});
    mark->transform().SetLocalScale(mt::Vector3(level.spacing * 0.98f));
    mark->AddComponent<mt::SpriteRenderer>("mark_stuck");
    mark->SetActive(false);
    mt::GameObject::Create("DeadEndMarker", &scene)->AddComponent<DeadEndMarker>()->_mark = mark;
}

// The holder stands on the cell's centre at board height, so prefabs place their nodes in the
// cell's own units (2 x 2 at the default spacing, y up from the board). It leans the models back,
// away from the camera that looks down steeply, so that their fronts show rather than only their
// tops.
ModelHolderManager* LevelScene::BuildModelHolder(mt::Scene& scene, mt::GameObject& cell, const LevelData& level,
                                                 const std::string& model, std::vector<std::string>& reported) {
    mt::GameObject* modelHolder = Child(scene, cell, "Model Holder");
    modelHolder->transform().SetLocalScale(mt::Vector3(level.spacing * 0.5f));
    modelHolder->transform().SetLocalEulerAngles({kModelLean, 0, 0});
    auto* models = modelHolder->AddComponent<ModelHolderManager>();
    auto* fit = modelHolder->AddComponent<ModelFit>();
    fit->_spacing = level.spacing;
    fit->_largeNumbers = level.largeNumbers;
    mt::GameObject* sparkleObject = Child(scene, *modelHolder, "Particle", {0, 0.6f, 0});
    sparkleObject->transform().SetLocalEulerAngles({-90, 0, 0});
    auto* sparkle = sparkleObject->AddComponent<mt::ParticleSystem>();
    ParticlePresets::Apply("sparkle", *sparkle);
    models->_particle = sparkle;
    BuildModel(scene, *modelHolder, level, model, reported);
    return models;
}

std::string LevelScene::LevelFolder(const std::string& assetsDir) {
    return assetsDir.empty() || assetsDir.back() == '/' ? assetsDir + "levels" : assetsDir + "/levels";
}

void LevelScene::BuildFromFile(mt::Scene& scene, const std::string& levelFolder) {
    LevelData level;
    std::string error;
    if (!LevelFile::Load(levelFolder + "/" + scene.name() + ".json", level, error)) {
        mt::Log::Error(error);
        return;
    }
    Build(scene, level);
}
