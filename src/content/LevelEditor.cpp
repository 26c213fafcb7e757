// The level editor's scene behaviour: a board drawn as the game draws it, edited by taps and
// drags, with its controls, the strip of models and the solver's verdict.
//
// In this file:
//   the board kept         the one EditorBoard of the run (kept across the editor's visits)
//   Start, Find, SetText   the controls the scene builder made, found by slot
//   The board              places and their looks, which place a pointer is over, taps and
//                          drags in Update, the places the state record lists
//   Changes                each control's change to the board, then one refresh of the looks,
//                          the verdict and the stored level code; Play, Share, Save, Back
//   The strip of models    the page of the gallery's stands under the tools
//   Layout                 portrait and landscape places of the board, tools and strip
#include "content/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/CustomLevel.h"
#include "content/GalleryScene.h"
#include "content/LevelCode.h"
#include "content/LevelFile.h"
#include "content/LevelScene.h"
#include "content/ModelPrefabs.h"
#include "content/Palette.h"
#include "level/LevelController.h"
#include "level/StoredKey.h"
#include "models/ModelHolderManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ray.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/Sharing.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

mt::Ref<LevelEditor> s_instance;


const mt::Color kPocket{0.93f, 0.91f, 0.87f, 1};
const mt::Color kHolePlate{0.83f, 0.80f, 0.74f, 0.45f};
const mt::Color kOffMark{0.55f, 0.5f, 0.45f, 1};
// The board camera looks down as a level's does.
constexpr float kTilt = 70.0f;
// The strip's stands, far from the board so that neither camera sees the other's models.
const mt::Vector3 kStripOrigin{1000, 0, 0};
// World units between two stands. The strip camera is framed to the stand count times this, which
// is what lines the models up with their buttons.
constexpr float kStandPitch = 2.7f;
constexpr float kStripTilt = 50.0f;

mt::GameObject* Child(mt::Scene& scene, mt::GameObject& parent, std::string name, const mt::Vector3& local = {}) {
    mt::GameObject* o = mt::GameObject::Create(std::move(name), &scene);
    o->transform().SetParent(&parent.transform(), false);
    o->transform().SetLocalPosition(local);
    return o;
}

// Looks down at `target` from above the -z side, far enough that a box of half width hx and
// half depth hz (seen tilted) fills the camera's viewport.
void Frame(mt::Camera& camera, const mt::Vector3& target, float tilt, float hx, float hz, float height) {
    // The viewport's own shape, not the screen's. At least one pixel each way keeps a viewport of
    // no size from dividing by zero.
    const float aspect = static_cast<float>(std::max(1, camera.pixelWidth())) / static_cast<float>(std::max(1, camera.pixelHeight()));
    const float halfV = camera.fieldOfView * 0.5f * mt::kDeg2Rad;
    // The tilt shortens the depth and adds part of the height: at 70 degrees, hz 5.5 and height
    // 1.2 give 5.17 + 0.41 = 5.58.
    const float seenDepth = hz * std::sin(tilt * mt::kDeg2Rad) + height * std::cos(tilt * mt::kDeg2Rad);
    const float distance = std::max(hx / (std::tan(halfV) * aspect), seenDepth / std::tan(halfV)) + height;
    camera.transform().SetEulerAngles({tilt, 0, 0});
    // The angles must be set first: forward() is read from them here.
    camera.transform().SetPosition(target - camera.transform().forward() * distance);
}

// Ids start at 1, and those beyond the stock colours start again from the first.
mt::Color IdColor(int id) { return Palette::FromRgb(Palette::StockColours[static_cast<size_t>(id - 1) % Palette::StockColours.size()]); }

}  // namespace

namespace {
// Held outside the scene object, so the board outlives each visit. An empty optional means the
// next Board() call reads the stored code again.
std::optional<EditorBoard>& TheBoard() {
    static std::optional<EditorBoard> board;
    return board;
}
}  // namespace

EditorBoard& LevelEditor::Board() {
    // The default board is in place before the stored code is read. A code that cannot be decoded
    // therefore leaves a usable board and is reported once, since later calls return at the first
    // check.
    std::optional<EditorBoard>& board = TheBoard();
    if (board) return *board;
    board.emplace();
    if (const std::optional<std::string> code = StoredKey::Text(EditorBoard::kStoredKey)) {
        LevelData level;
        std::string error;
        if (!LevelCode::Decode(*code, level, error) || !EditorBoard::FromLevel(level, *board, error))
            StoredKey::Report(EditorBoard::kStoredKey, error);
    }
    return *board;
}

// References handed out by Board() are dead after this; the next call makes a new board from the
// stored code.
void LevelEditor::Forget() { TheBoard().reset(); }

void LevelEditor::Open() { mt::SceneManager::Get().LoadScene(kSceneName); }

LevelEditor* LevelEditor::Instance() { return s_instance.Get(); }

// Entry 0 is the empty name, the choice of no model. The list is made at the first call and then
// fixed, so an index into it stays valid for the run.
const std::vector<std::string>& LevelEditor::StripModels() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out{""};
        for (const std::string& n : ModelPrefabs::Names()) out.push_back(n);
        return out;
    }();
    return names;
}

void LevelEditor::Awake() { s_instance = this; }

void LevelEditor::OnDestroy() {
    // Another editor may have taken the place in its Awake already; only the current holder clears
    // it.
    if (s_instance == this) s_instance = nullptr;
}

// The order matters. BuildPlace indexes _placeObjects without a check, so it gets its full size
// first. Layout then gives the board camera its viewport, whose pixel size Changed needs when it
// builds and frames the board.
void LevelEditor::Start() {
    _placeObjects.assign(EditorBoard::kMaxSide * EditorBoard::kMaxSide, {});
    Layout();
    Changed(true);
}

// Null when the scene holds no element for the slot; callers check, so a control can be left out.
LevelEditor::Element* LevelEditor::Find(Slot slot) {
    for (Element& e : _elements)
        if (e.slot == slot) return &e;
    return nullptr;
}

void LevelEditor::SetText(Slot slot, const std::string& text) {
    if (Element* e = Find(slot); e && e->text) e->text->text = text;
}

// Only the fields that give the board its shape are filled in. Asking LevelScene for the position
// keeps the editor's cells where the game puts them.
mt::Vector3 LevelEditor::PlacePosition(int row, int col) const {
    const EditorBoard& b = Board();
    LevelData shape;
    shape.rows = b.rows;
    shape.cols = b.cols;
    shape.spacing = b.Level().spacing;
    return LevelScene::CellPosition(shape, row, col);
}

// --- The board -------------------------------------------------------------------------------

void LevelEditor::BuildBoard() {
    if (_boardRoot) mt::GameObject::DestroyImmediate(_boardRoot.Get());
    _boardRoot = mt::GameObject::Create("Editor Board", gameObject().scene());
    // All slots are emptied, also those beyond the present size, so none refers to a place of the
    // old board after it shrinks.
    std::fill(_placeObjects.begin(), _placeObjects.end(), mt::Ref<mt::GameObject>());
    const EditorBoard& b = Board();
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) BuildPlace(r, c);
    if (mt::Camera* camera = _boardCamera.Get()) {
        const float spacing = b.Level().spacing;
        // The half extents reach a quarter of a cell beyond the outer cells, as the plate of a
        // level does: five columns give 2.75 spacings.
        Frame(*camera, {0, 0, 0}, kTilt, (static_cast<float>(b.cols) * 0.5f + 0.25f) * spacing,
              (static_cast<float>(b.rows) * 0.5f + 0.25f) * spacing, 1.2f);
    }
}

void LevelEditor::BuildPlace(int row, int col) {
    mt::Scene& scene = *gameObject().scene();
    // The stride is kMaxSide, not the present column count, so a place's index stays the same
    // whatever the board's size.
    mt::Ref<mt::GameObject>& slot = _placeObjects[static_cast<size_t>(row * EditorBoard::kMaxSide + col)];
    // The old place goes first, so a single place can be rebuilt without touching the others.
    if (slot) mt::GameObject::DestroyImmediate(slot.Get());
    const EditorBoard& b = Board();
    const float spacing = b.Level().spacing;
    const int value = b.At(row, col);
    mt::GameObject* place = Child(scene, *_boardRoot, "Place " + std::to_string(row) + "," + std::to_string(col),
                                  PlacePosition(row, col));
    // Recorded before the early returns below, so that a hole or an off cell can be found and
    // replaced later too.
    slot = place;
    // A hole is a faint plate, so a finger can find it to fill it again.
    mt::GameObject* plate = Child(scene, *place, "Plate", {0, value == EditorBoard::kHole ? -0.05f : 0.01f, 0});
    plate->transform().SetLocalScale(mt::Vector3(spacing * 0.94f));
    if (value == EditorBoard::kHole) {
        plate->transform().SetLocalScale({spacing * 0.9f, 0.02f, spacing * 0.9f});
        plate->AddComponent<mt::MeshRenderer>(mt::PrimitiveType::RoundedBox, mt::Material(kHolePlate));
        return;
    }
    plate->AddComponent<mt::MeshRenderer>(mt::PrimitiveType::Pocket, mt::Material(kPocket));
    if (value == EditorBoard::kOff) {
        mt::GameObject* mark = Child(scene, *place, "Off", {0, 0.1f, 0});
        mark->transform().SetLocalEulerAngles({90, 0, 0});
        auto* x = mark->AddComponent<mt::TextMesh>("x");
        x->characterSize = 0.6f * spacing;
        x->color = kOffMark;
        return;
    }
    // Holes and off cells have returned by now, so the value is an id and can index the colours
    // and b.models.
    mt::GameObject* holder = Child(scene, *place, "Holder", {0, 0.45f, 0});
    // A tenth more per column beyond five, at most a fifth: 6 columns give 1.1, 7 or more give
    // 1.2.
    const float grow = std::clamp(1.0f + 0.1f * (static_cast<float>(b.cols) - 5.0f), 1.0f, 1.2f);
    holder->transform().SetLocalScale(mt::Vector3(grow * spacing * 0.5f));
    const mt::Material color(IdColor(value));
    if (b.dice) {
        mt::GameObject* die = Child(scene, *holder, "Dice");
        die->transform().SetLocalScale(mt::Vector3(0.78f));
        die->AddComponent<mt::MeshRenderer>(mt::PrimitiveType::RoundedBox, color);
    } else {
        mt::GameObject* ball = Child(scene, *holder, "Ball");
        ball->transform().SetLocalScale(mt::Vector3(0.8f));
        ball->AddComponent<mt::MeshRenderer>(mt::PrimitiveType::Sphere, color);
    }
    // The id, as the board shows numbers: white with the dark rim, facing the camera.
    mt::GameObject* number = Child(scene, *holder, "Number", {0, b.dice ? 0.45f : 0.0f, 0});
    number->transform().SetLocalEulerAngles({kTilt, 0, 0});
    auto* text = number->AddComponent<mt::TextMesh>(std::to_string(value));
    text->characterSize = 0.7f;
    text->color = Palette::NumberFill;
    text->outlineColor = Palette::NumberRim;
    text->outlineWidth = 0.7f;
    const std::string& model = b.models[static_cast<size_t>(value)];
    if (model.empty()) return;
    mt::GameObject* modelHolder = Child(scene, *place, "Model Holder");
    modelHolder->transform().SetLocalScale(mt::Vector3(spacing * 0.5f));
    modelHolder->transform().SetLocalEulerAngles({LevelScene::kModelLean, 0, 0});
    modelHolder->AddComponent<ModelHolderManager>();
    std::string error;
    // A failed build is logged and the editor goes on; the place keeps its ball or die and its
    // number.
    if (!ModelPrefabs::Build(scene, *modelHolder, model, error)) mt::Log::Error(error);
}

// Finds the place by casting a ray from the pointer to a level plane and undoing the cell layout.
// row and col are written before the last test, so they mean something only when this returns
// true.
bool LevelEditor::PlaceUnder(const mt::Vector2& pointer, int& row, int& col) const {
    const mt::Camera* camera = _boardCamera.Get();
    if (!camera) return false;
    // rect is in shares of the screen. A pointer outside the board's viewport is refused here,
    // because its ray could still meet the plane beyond the visible part.
    const float x0 = camera->rect.x * static_cast<float>(mt::Screen::width());
    const float y0 = camera->rect.y * static_cast<float>(mt::Screen::height());
    if (pointer.x < x0 || pointer.y < y0 || pointer.x > x0 + static_cast<float>(camera->pixelWidth()) ||
        pointer.y > y0 + static_cast<float>(camera->pixelHeight()))
        return false;
    const mt::Ray ray = camera->ScreenPointToRay(pointer);
    // A ray that is level or points up never meets the plane in front of the camera, and the
    // division below needs a slope clearly different from zero.
    if (ray.direction.y >= -1e-4f) return false;
    // The plane through the tops of the balls, where the finger sees the cell.
    const float t = (0.45f - ray.origin.y) / ray.direction.y;
    const mt::Vector3 p = ray.GetPoint(t);
    const EditorBoard& b = Board();
    const float spacing = b.Level().spacing;
    // The board is centred on the origin and row 0 lies at the largest z, hence the opposite
    // signs. With 5 columns at spacing 2, x = 2.3 gives 1.15 + 2 = 3.15, so column 3.
    const float fc = p.x / spacing + static_cast<float>(b.cols - 1) * 0.5f;
    const float fr = static_cast<float>(b.rows - 1) * 0.5f - p.z / spacing;
    col = static_cast<int>(std::lround(fc));
    row = static_cast<int>(std::lround(fr));
    // Rounding leaves at most half a cell of difference, so the strict tests drop just a point
    // exactly on a border. The range tests refuse what lies beside the board.
    return row >= 0 && row < b.rows && col >= 0 && col < b.cols && std::abs(fc - static_cast<float>(col)) < 0.5f &&
           std::abs(fr - static_cast<float>(row)) < 0.5f;
}

void LevelEditor::Update() {
    // The board is rebuilt after Layout because its framing depends on the new viewport. Its
    // values have not changed, so there is nothing to judge or store.
    if (mt::Screen::width() != _laidOutWidth || mt::Screen::height() != _laidOutHeight) {
        Layout();
        BuildBoard();
    }
    // 25 degrees a second. The stands share one angle, so those of a new page carry on where the
    // last ones were.
    _turn += mt::Time::deltaTime() * 25.0f;
    for (mt::Ref<mt::GameObject>& stand : _stands)
        if (stand) stand->transform().SetLocalEulerAngles({0, std::fmod(_turn, 360.0f), 0});

    const mt::Vector3 at = mt::Input::mousePosition();
    const mt::Vector2 pointer{at.x, at.y};
    int row = -1, col = -1;
    EditorBoard& b = Board();
    // A press begins on a place of the board and not where something else has claimed the pointer.
    // This frame just notes it; what it does is decided by a later move or the lift.
    if (mt::Input::GetMouseButtonDown(0) && !mt::Input::pointerClaimed() && PlaceUnder(pointer, row, col)) {
        _pressRow = _lastRow = row;
        _pressCol = _lastCol = col;
        // A drag copies the value of the place it started on, read before anything changes.
        _paintValue = b.At(row, col);
        _painting = false;
        return;
    }
    // No press is under way: the pointer is up, or it went down somewhere else.
    if (_pressRow < 0) return;
    if (mt::Input::GetMouseButton(0)) {
        // Acts when the pointer enters another place, not on each frame it rests there. _painting
        // then stays set, so a drag that comes back to its start does not count as a tap when
        // lifted.
        if (PlaceUnder(pointer, row, col) && (row != _lastRow || col != _lastCol)) {
            _lastRow = row;
            _lastCol = col;
            _painting = true;
            // A place that already has the value is passed over, which saves a rebuild, a new
            // verdict and a write to storage.
            if (b.At(row, col) != _paintValue) {
                b.Set(row, col, _paintValue);
                BuildPlace(row, col);
                // The selection follows the id just painted and must be set before Changed, whose
                // refresh shows it. A value that is no id leaves it alone, since _selectedId
                // indexes the models.
                if (_paintValue > 0) _selectedId = _paintValue;
                Changed(false);
            }
        }
        return;
    }
    // Lifted: a tap that never moved on cycles the place it pressed.
    if (!_painting) {
        // A finger that slid off the board without entering another place still counts as a tap,
        // because just entering one sets _painting.
        const int next = EditorBoard::Next(b.At(_pressRow, _pressCol));
        b.Set(_pressRow, _pressCol, next);
        BuildPlace(_pressRow, _pressCol);
        if (next > 0) _selectedId = next;
        Changed(false);
    }
    // Ends the press after a tap and a drag alike; the check for a negative row relies on it.
    _pressRow = _pressCol = -1;
}

std::vector<LevelEditor::Place> LevelEditor::Places() const {
    std::vector<Place> out;
    const mt::Camera* camera = _boardCamera.Get();
    const EditorBoard& b = Board();
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) {
            // The point is at the height of the plane PlaceUnder uses, so a tap at these screen
            // coordinates finds the same place. Without a camera they are zero.
            const mt::Vector3 s = camera ? camera->WorldToScreenPoint(PlacePosition(r, c) + mt::Vector3(0, 0.45f, 0))
                                         : mt::Vector3(0);
            out.push_back({r, c, b.At(r, c), s.x, s.y});
        }
    return out;
}

// --- Changes ---------------------------------------------------------------------------------

void LevelEditor::Changed(bool wholeBoard) {
    // True for changes that move or redraw the whole board. Callers that have rebuilt the places
    // they touched pass false.
    if (wholeBoard) BuildBoard();
    EditorBoard& b = Board();
    // Judged before Refresh, which shows the verdict and sets the Play button by it.
    _verdict = b.Judge();
    // Written at each change, so there is no separate step to keep the board: Board() reads this
    // code back in the next run.
    StoredKey::Set(EditorBoard::kStoredKey, b.Code());
    StoredKey::Save();
    // A link made earlier describes the board before this change.
    _link.clear();
    Refresh();
}

// Puts the present state into the controls without building, judging or storing, so it suits
// changes that leave the board alone, such as another selected id or page.
void LevelEditor::Refresh() {
    const EditorBoard& b = Board();
    SetText(Slot::RowsValue, "Rows " + std::to_string(b.rows));
    SetText(Slot::ColsValue, "Columns " + std::to_string(b.cols));
    SetText(Slot::Neighbours, b.diagonal ? "Diagonal" : "Side only");
    SetText(Slot::Style, b.dice ? "Dice" : "Balls");
    SetText(Slot::Numbers, b.largeNumbers ? "Large numbers" : "Small numbers");
    SetText(Slot::IdValue, "Model of the " + std::to_string(_selectedId) + "s");
    SetText(Slot::Verdict, _verdict.summary);
    SetText(Slot::Rating, _verdict.rating);
    SetText(Slot::FirstPaths, _verdict.firstPaths);
    SetText(Slot::Link, _link);
    if (Element* play = Find(Slot::Play); play && play->rect)
        if (auto* button = play->rect->gameObject().GetComponent<mt::ui::Button>()) button->interactable = _verdict.winnable;
    // The strip marks the selected id's model.
    const std::string& chosen = b.models[static_cast<size_t>(_selectedId)];
    const std::vector<std::string>& names = StripModels();
    for (size_t i = 0; i < _thumbFrames.size(); ++i) {
        // Frame i stands for the entry _stripStart + i. The last page may run past the end of the
        // names, so the range is tested before the name is read.
        const size_t index = static_cast<size_t>(_stripStart) + i;
        if (mt::ui::Image* frame = _thumbFrames[i].Get())
            frame->color = index < names.size() && names[index] == chosen ? mt::Color{1.0f, 0.85f, 0.4f, 0.3f}
                                                                          : mt::Color{1, 1, 1, 0.01f};
    }
}

void LevelEditor::ChangeRows(int by) {
    EditorBoard& b = Board();
    // Each place has to be rebuilt, as the board stays centred: going from 5 to 6 rows moves row 0
    // from 2 to 2.5 spacings off the middle.
    b.Resize(b.rows + by, b.cols);
    Changed(true);
}

void LevelEditor::ChangeCols(int by) {
    EditorBoard& b = Board();
    b.Resize(b.rows, b.cols + by);
    Changed(true);
}

void LevelEditor::ToggleNeighbours() {
    // A full rebuild follows, since BuildBoard asks Level() for the spacing again and lays out and
    // frames the places by it.
    Board().diagonal = !Board().diagonal;
    Changed(true);
}

void LevelEditor::ToggleStyle() {
    Board().dice = !Board().dice;
    Changed(true);
}

void LevelEditor::ToggleNumbers() {
    // The editor's places show ids whichever numbers are chosen, so none needs rebuilding.
    Board().largeNumbers = !Board().largeNumbers;
    Changed(false);
}

void LevelEditor::ChangeSelectedId(int by) {
    // Counts from 0 for the modulo, then back from 1. Adding kMaxId keeps a step down from going
    // negative: id 1 and -1 give kMaxId - 1, plus 1, so the highest id.
    _selectedId = (_selectedId - 1 + by + EditorBoard::kMaxId) % EditorBoard::kMaxId + 1;
    Refresh();
}

// Turns whole pages and wraps at both ends. With 10 names and pages of 4 the starts are 0, 4 and
// 8: on from 8 would be 12 and goes to 0, back from 0 goes to 9 / 4 * 4 = 8.
void LevelEditor::PageModels(int by) {
    const int count = static_cast<int>(StripModels().size());
    const int page = std::max(1, _stripCount);
    _stripStart += by * page;
    if (_stripStart >= count) _stripStart = 0;
    if (_stripStart < 0) _stripStart = std::max(0, (count - 1) / page * page);
    BuildStrip();
    Refresh();
}

// thumb counts from the left of the shown page. A model belongs to an id, not to a cell, so each
// place with the selected id is rebuilt.
void LevelEditor::ChooseModel(int thumb) {
    const size_t index = static_cast<size_t>(_stripStart + thumb);
    if (index >= StripModels().size()) return;
    EditorBoard& b = Board();
    b.models[static_cast<size_t>(_selectedId)] = StripModels()[index];
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c)
            if (b.At(r, c) == _selectedId) BuildPlace(r, c);
    Changed(false);
}

void LevelEditor::Play() {
    // Tested here as well, so a board that cannot be won does not open even if this is called
    // without the button.
    if (!_verdict.winnable) return;
    // The way back to the editor is set before the level opens. The board is still there on
    // return, as it lives outside the scene.
    CustomLevel::SetNext(CustomLevel::Origin::Editor, [] { LevelEditor::Open(); });
    CustomLevel::Open(Board().Level(), CustomLevel::Origin::Editor, "Your level");
}

void LevelEditor::Share() {
    _link = mt::Sharing::LinkTo("level=" + Board().Code());
    const bool copied = mt::Sharing::CopyText(_link);
    // Refresh writes the bare link, so the text with "Copied: " has to come after it. The next
    // refresh drops that prefix again.
    Refresh();
    SetText(Slot::Link, (copied ? "Copied: " : "") + _link);
}

void LevelEditor::Save() {
    // The messages below bypass _link, so the next Refresh replaces them with the link or clears
    // them.
    const std::string text = LevelFile::Write(Board().Level());
    if (mt::Sharing::DownloadFile("my-level.json", text)) {
        SetText(Slot::Link, "Saved my-level.json: merge-trail --level plays it");
    } else {
        // No page to download from: the file goes to the log, whole.
        mt::Log::Info("Editor level file:\n" + text);
        SetText(Slot::Link, "No download here: the level file is in the log");
    }
}

void LevelEditor::Back() {
    // A run without a map scene has no builder for it; the level controller is then started afresh
    // instead.
    if (mt::SceneManager::Get().HasBuilder(LevelController::kMapScene))
        LevelController::Instance().OpenMap();
    else
        LevelController::Instance().Init();
}

// --- The strip of models -----------------------------------------------------------------------

void LevelEditor::BuildStrip() {
    mt::Scene& scene = *gameObject().scene();
    // The whole strip is made anew on each page or layout, and the references to the old stands go
    // with it.
    if (_stripRoot) mt::GameObject::DestroyImmediate(_stripRoot.Get());
    _stripRoot = mt::GameObject::Create("Editor Strip", &scene);
    _stands.clear();
    const std::vector<std::string>& names = StripModels();
    for (int i = 0; i < _stripCount; ++i) {
        const size_t index = static_cast<size_t>(_stripStart + i);
        // Buttons are reused from page to page: each takes the name of the model now above it and
        // is hidden when the last page has none for it.
        if (i < static_cast<int>(_thumbs.size()) && _thumbs[static_cast<size_t>(i)]) {
            mt::GameObject& button = _thumbs[static_cast<size_t>(i)]->gameObject();
            button.SetActive(index < names.size());
            if (index < names.size()) button.SetName(names[index].empty() ? "model-none" : "model-" + names[index]);
        }
        if (index >= names.size()) continue;
        // Centres the row on kStripOrigin: four stands lie at -4.05, -1.35, 1.35 and 4.05.
        const mt::Vector3 at = kStripOrigin + mt::Vector3((static_cast<float>(i) - static_cast<float>(_stripCount - 1) * 0.5f) * kStandPitch, 0, 0);
        ModelHolderManager* holder = GalleryScene::Stand(scene, _stripRoot.Get(), at, 1.05f);
        // Update turns the holder's parent, not the holder itself. Without a parent the entry is
        // null and Update skips it.
        _stands.emplace_back(holder->transform().parent() ? &holder->transform().parent()->gameObject() : nullptr);
        if (names[index].empty()) {
            mt::GameObject* label = Child(scene, *_stripRoot, "None", at + mt::Vector3(0, 0.2f, 0));
            label->transform().SetLocalEulerAngles({kStripTilt, 0, 0});
            auto* text = label->AddComponent<mt::TextMesh>("none");
            text->characterSize = 0.45f;
            text->color = kOffMark;
            continue;
        }
        std::string error;
        if (!ModelPrefabs::Build(scene, holder->gameObject(), names[index], error)) mt::Log::Error(error);
    }
    // A depth and height of 0 leave the width alone to set the distance.
    if (mt::Camera* camera = _stripCamera.Get())
        // Framed by the row's width, so each model stands under its button.
        Frame(*camera, kStripOrigin + mt::Vector3(0, 0.45f, 0), kStripTilt, static_cast<float>(_stripCount) * kStandPitch * 0.5f,
              0, 0);
}

// --- Layout ------------------------------------------------------------------------------------

void LevelEditor::Layout() {
    // Noted before the canvas is checked; otherwise Update would lay out and rebuild the board on
    // each frame while there is no canvas.
    _laidOutWidth = mt::Screen::width();
    _laidOutHeight = mt::Screen::height();
    mt::Canvas* canvas = _canvas.Get();
    if (!canvas) return;
    const mt::Vector2 size = canvas->size();
    const float W = size.x, H = size.y;
    // Every control at least 44 CSS pixels (a 96th of an inch each) in both directions.
    const float cssPixel = std::max(1.0f, mt::Screen::dpi() / 96.0f) / std::max(1e-3f, canvas->scaleFactor());
    // m is the side of a button, and the other sizes follow from it. At 192 dpi and a scale factor
    // of 0.5 a CSS pixel is 4 canvas units, so m is 44 * 4 * 1.05 = 184.8; at 96 dpi and scale 1
    // the product is 46.2 and the floor of 120 holds.
    const float m = std::max(120.0f, 44.0f * cssPixel * 1.05f);
    const float gap = m * 0.16f;
    const bool landscape = W > H * 1.05f;
    const float font = m * 0.4f;

    struct Box {
        float x, y, w, h;  // centre and size, canvas units, origin at the centre, y up
    };
    std::vector<std::pair<Slot, Box>> boxes;
    // Callers give the left and top edges and the centre is stored: left 0, top 100, 40 by 20
    // becomes (20, 90). Nothing moves until the loop further down applies the boxes.
    auto put = [&](Slot s, float left, float top, float w, float h) { boxes.push_back({s, {left + w * 0.5f, top - h * 0.5f, w, h}}); };

    // The tools' column: its left edge, width and top.
    const float toolsW = landscape ? std::min(W * 0.5f, m * 10.0f) : std::min(W, m * 10.0f) - 2 * gap;
    const float toolsLeft = landscape ? W * 0.5f - toolsW - gap : -toolsW * 0.5f;
    const float stripH = m * 1.35f;
    const float lineH = m * 0.48f;
    // Four rows of buttons, the strip and the link line. It has to match the steps y takes below,
    // or the portrait tools leave the bottom edge.
    const float toolsH = 4 * (m + gap) + stripH + gap + lineH;
    const float verdictH = 3 * lineH + gap;
    float boardLeft = -W * 0.5f, boardTop = H * 0.5f - m - 2 * gap, boardW = W, boardBottom;
    // The top bar: back and the title.
    put(Slot::Back, -W * 0.5f + gap, H * 0.5f - gap, m * 1.6f, m);
    put(Slot::Title, -W * 0.5f + 2 * gap + m * 1.6f, H * 0.5f - gap, (landscape ? W - toolsW : W) - m * 3.2f - 4 * gap, m);
    float y;
    if (landscape) {
        // In landscape the tools fill the right side; the board gets the left with the verdict
        // lines under it.
        boardW = W - toolsW - 3 * gap;
        boardBottom = -H * 0.5f + verdictH + gap;
        float vy = boardBottom - gap * 0.5f;
        for (Slot s : {Slot::Verdict, Slot::Rating, Slot::FirstPaths}) {
            put(s, boardLeft + gap, vy, boardW - 2 * gap, lineH);
            vy -= lineH;
        }
        // Centres the tools over the screen's height, but never closer than a gap to its top.
        y = H * 0.5f - std::max(gap, (H - toolsH - 5 * gap) * 0.5f);
    } else {
        // The tools sit on the bottom edge, the verdict over them, the board takes the rest.
        y = -H * 0.5f + 2 * gap + toolsH;
        // y is the tools' top edge here, so the verdict lines fit between it and the board.
        boardBottom = y + verdictH + gap;
        float vy = boardBottom - gap * 0.5f;
        for (Slot s : {Slot::Verdict, Slot::Rating, Slot::FirstPaths}) {
            put(s, toolsLeft, vy, toolsW, lineH);
            vy -= lineH;
        }
    }
    // Rows and columns.
    const float valueW = (toolsW - 4 * m - 3 * gap) * 0.5f;
    float x = toolsLeft;
    for (Slot s : {Slot::RowsLess, Slot::RowsValue, Slot::RowsMore, Slot::ColsLess, Slot::ColsValue, Slot::ColsMore}) {
        const bool value = s == Slot::RowsValue || s == Slot::ColsValue;
        put(s, x, y, value ? valueW : m, m);
        // Controls of one group touch; the three gaps after RowsMore set the columns apart from
        // the rows.
        x += (value ? valueW : m) + (s == Slot::RowsMore ? 3 * gap : 0);
    }
    y -= m + gap;
    // The three switches.
    const float third = (toolsW - 2 * gap) / 3;
    x = toolsLeft;
    for (Slot s : {Slot::Neighbours, Slot::Style, Slot::Numbers}) {
        put(s, x, y, third, m);
        x += third + gap;
    }
    y -= m + gap;
    // Which id the strip gives its model to.
    put(Slot::IdLess, toolsLeft, y, m, m);
    put(Slot::IdValue, toolsLeft + m, y, toolsW - 2 * m, m);
    put(Slot::IdMore, toolsLeft + toolsW - m, y, m, m);
    y -= m + gap;
    // The strip, with its page buttons.
    put(Slot::ModelsBack, toolsLeft, y - (stripH - m) * 0.5f, m, m);
    put(Slot::Strip, toolsLeft + m + gap, y, toolsW - 2 * m - 2 * gap, stripH);
    put(Slot::ModelsOn, toolsLeft + toolsW - m, y - (stripH - m) * 0.5f, m, m);
    y -= stripH + gap;
    x = toolsLeft;
    for (Slot s : {Slot::Play, Slot::Share, Slot::Save}) {
        put(s, x, y, third, m);
        x += third + gap;
    }
    y -= m + gap * 0.5f;
    put(Slot::Link, toolsLeft, y, toolsW, lineH);

    for (const auto& [slot, box] : boxes) {
        if (Element* e = Find(slot); e && e->rect) {
            // Anchors and pivot in the middle make the box's centre the position as it stands.
            e->rect->anchorMin = e->rect->anchorMax = e->rect->pivot = {0.5f, 0.5f};
            e->rect->anchoredPosition = {box.x, box.y};
            e->rect->sizeDelta = {box.w, box.h};
            if (!e->text) continue;
            const bool toggle = slot == Slot::Neighbours || slot == Slot::Style || slot == Slot::Numbers;
            const bool count = slot == Slot::RowsValue || slot == Slot::ColsValue;
            e->text->fontSize = slot == Slot::Verdict ? font * 1.1f
                                : slot == Slot::Link  ? font * 0.7f
                                : toggle || count     ? font * 0.8f
                                                      : font;
        }
    }

    // The cameras draw into their parts of the screen.
    auto viewport = [&](float left, float bottom, float w, float h) {
        // Both corners are converted and then divided by the screen size, since a camera's rect is
        // in shares of the screen, not in canvas units.
        const mt::Vector2 a = canvas->CanvasToScreen({left, bottom});
        const mt::Vector2 b = canvas->CanvasToScreen({left + w, bottom + h});
        const float sw = static_cast<float>(std::max(1, mt::Screen::width())), sh = static_cast<float>(std::max(1, mt::Screen::height()));
        return mt::Vector4(a.x / sw, a.y / sh, (b.x - a.x) / sw, (b.y - a.y) / sh);
    };
    if (mt::Camera* camera = _boardCamera.Get())
        camera->rect = viewport(boardLeft, boardBottom, boardW, boardTop - boardBottom);
    for (const auto& [slot, box] : boxes) {
        if (slot != Slot::Strip) continue;
        if (mt::Camera* camera = _stripCamera.Get()) camera->rect = viewport(box.x - box.w * 0.5f, box.y - box.h * 0.5f, box.w, box.h);
        // As many models as fit at a square or so each; the buttons over them follow.
        const int count = std::clamp(static_cast<int>(box.w / (box.h * 0.95f)), 3, static_cast<int>(_thumbs.size()));
        const float w = box.w / static_cast<float>(count);
        for (size_t i = 0; i < _thumbs.size(); ++i) {
            mt::ui::Button* thumb = _thumbs[i].Get();
            if (!thumb) continue;
            thumb->gameObject().SetActive(static_cast<int>(i) < count);
            mt::RectTransform* rt = thumb->rectTransform();
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
            rt->anchoredPosition = {box.x - box.w * 0.5f + w * (static_cast<float>(i) + 0.5f), box.y};
            rt->sizeDelta = {w - gap * 0.3f, box.h};
        }
        if (count != _stripCount) {
            _stripCount = count;
            // Moves the start back to a page boundary of the new size, and the model that was
            // first stays in view: start 8 with 5 to a page becomes 5, which shows 5 to 9.
            _stripStart = _stripStart / count * count;
        }
    }
    // Last, because it frames the strip by the viewport just set and hides the buttons past the
    // last name, which the loop above has switched on.
    BuildStrip();
    Refresh();
}
