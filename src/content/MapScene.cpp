/*
 * Puts the map screen together in code, once, and leaves the running of it to two components on
 * the interface root, MapScreen and SettingsPanel. Build makes these first, then passes them by
 * reference through the helpers, which create objects and store the parts that change later
 * (rects, labels, images) in the components' fields. Taps go back the same way, through handlers
 * that call the component's methods. The helpers share no state beyond the builder, the scene and
 * those two components, but their order matters, because objects made later under the root lie
 * over earlier ones.
 */
#include "content/MapScene.h"

#include <string>

#include "content/Chapters.h"
#include "content/InterfaceBuilder.h"
#include "content/LevelScene.h"
#include "content/LevelUI.h"
#include "content/ModelPrefabs.h"
#include "content/Palette.h"
#include "level/LevelController.h"
#include "level/ScreenName.h"
#include "models/ModelHolderManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasAttachment.h"
#include "platform/ui/CanvasExpand.h"
#include "platform/ui/ScrollRect.h"
#include "ui/MapScreen.h"
#include "ui/SceneFadeIn.h"
#include "ui/SettingsPanel.h"

namespace {

using mt::Vector2;
using mt::Vector3;

constexpr int kLayer = LevelUI::kInterfaceLayer;
const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kTop{0.5f, 1};
const Vector2 kBottom{0.5f, 0};
const Vector2 kLeft{0, 0.5f};
const Vector2 kRight{1, 0.5f};
const Vector2 kTopLeft{0, 1};
const mt::Color kInk = InterfaceBuilder::kInk;
const mt::Color kWhite{1, 1, 1, 1};
const mt::Color kBar{0.91f, 0.86f, 0.76f, 1};

// Each chapter's tile colour and the model that heads it.
struct ChapterLook {
    mt::Color color;
    // Name of the prefab given to ModelPrefabs::Build.
    const char* model;
};
// Indexed by chapter, counting from 0. If kCount grew beyond the rows written here, the remaining
// rows would be zeroed and their model would be a null pointer, which HeaderModel joins to a
// string, so a new chapter needs its row here.
const ChapterLook kLooks[Chapters::kCount] = {
    {{1.0f, 0.76f, 0.30f, 1}, "TweenBee"},       {{1.0f, 0.56f, 0.64f, 1}, "TweenPallete"},
    {{0.48f, 0.79f, 0.31f, 1}, "TweenEgg"},  {{0.30f, 0.72f, 1.0f, 1}, "TweenCar"},
    {{1.0f, 0.48f, 0.27f, 1}, "TweenFlower"},    {{0.70f, 0.55f, 1.0f, 1}, "TweenCow"},
};

// Prefabs stand at the back of their cell; on the map they stand on the slot's centre, seen from
// above as the board's camera sees them (the gallery's view).
constexpr float kCellBack = 0.7f;
constexpr float kViewFromAbove = -60.0f;

// The map's one camera: it draws the interface and the headers' models over the page's cream.
mt::Camera* Camera(InterfaceBuilder& b) {
    mt::Camera* camera = b.Camera();
    camera->isMain = true;
    camera->backgroundColor = Palette::Background;
    mt::GameObject* light = b.Object("Light", nullptr);
    light->transform().SetEulerAngles({50, -30, 0});
    light->AddComponent<mt::Light>();
    return camera;
}

// Sets the layer on the object and everything under it, as it stands at the time of the call.
// Children added afterwards are not reached.
void OnLayer(mt::Transform& t) {
    t.gameObject().SetLayer(kLayer);
    for (mt::Transform* child : t.children()) OnLayer(*child);
}

// A chapter's model, live: it turns slowly, and plays its touch reaction when its header is tapped.
void HeaderModel(mt::Scene& scene, InterfaceBuilder& b, MapScreen::ChapterHeader& header, mt::GameObject* slot,
                 const char* model) {
    // Four nested objects each carry one part of the pose: the root is what the slot's attachment
    // moves, the view tilts, the turntable turns, and the holder sets the prefab's offset and
    // lean. Kept apart, the turn can change without upsetting the tilt above it or the offset
    // below it.
    mt::GameObject* root = b.Object(std::string("Chapter Model ") + model, nullptr);
    root->SetActive(false);  // shown with its slot
    mt::GameObject* view = b.Object("View", root);
    view->transform().SetLocalEulerAngles({kViewFromAbove, 0, 0});
    view->transform().SetLocalPosition({0, -0.45f, 0});
    mt::GameObject* table = b.Object("Turntable", view);
    mt::GameObject* holderObject = b.Object("Model Holder", table);
    holderObject->transform().SetLocalPosition({0, 0, -kCellBack});
    holderObject->transform().SetLocalEulerAngles({LevelScene::kModelLean, 0, 0});
    auto* holder = holderObject->AddComponent<ModelHolderManager>();
    std::string error;
    // A model that can't be built is only logged: the header goes on with its holder and
    // turntable, so the chapter's name, stars and tiles still appear.
    if (!ModelPrefabs::Build(scene, *holderObject, model, error)) mt::Log::Error(error);
    // Has to come after the prefab is built, or the model's own nodes would miss the layer.
    OnLayer(root->transform());
    auto* attach = slot->AddComponent<mt::CanvasAttachment>();
    attach->target = root;
    attach->distance = 4;
    header.slot = slot->GetComponent<mt::RectTransform>();
    header.turntable = table;
    header.holder = holder;
}

// Builds one chapter's header band and a tile for each level from first to last, both included.
// The band and the tiles are all created at {0, 0} and would lie on top of one another unless
// moved through the rects stored in MapScreen. The index counts from 0, while the band's object
// name counts from 1.
void BuildChapter(mt::Scene& scene, InterfaceBuilder& b, MapScreen& map, mt::GameObject* content, size_t index, int first,
             int last) {
    MapScreen::ChapterHeader header;
    header.first = first;
    header.last = last;
    header.color = kLooks[index].color;
    mt::ui::Image* band = b.Picture("Chapter " + std::to_string(index + 1), content, nullptr, kTop, {0, 0}, {1080, 250}, true);
    band->rectTransform()->pivot = kCentre;
    band->preserveAspect = false;
    // The band takes the chapter's colour at 28% so the page shows through it; header.color keeps
    // the full colour.
    band->color = {header.color.r, header.color.g, header.color.b, 0.28f};
    auto* button = band->gameObject().AddComponent<mt::ui::Button>();
    button->pressedOffset = {0, 0};
    // The index is captured by value because the handler outlives this call; the map can be a
    // reference since it is a component on the root above this button.
    button->onClick.Add([&map, index] { map.OnChapter(index); });
    header.rect = band->rectTransform();
    mt::RectTransform* slot = b.Element("Model Slot", &band->gameObject(), kLeft, {0, 0}, {240, 240});
    // Both anchors sit on one point, so the slot keeps its 240 by 240 size whatever the band's
    // width.
    slot->anchorMin = slot->anchorMax = kLeft;
    slot->pivot = kCentre;
    HeaderModel(scene, b, header, &slot->gameObject(), kLooks[index].model);
    mt::RectTransform* words = b.Element("Words", &band->gameObject(), kLeft, {0, 0}, {900, 200});
    b.Label("Name", &words->gameObject(), Chapters::All()[index].name, kLeft, {0, 36}, {900, 90}, 66, kInk)->alignment =
        mt::TextAnchor::MiddleLeft;
    b.Picture("Star", &words->gameObject(), "star_full", kLeft, {0, -48}, {72, 72});
    // A starting text, not counted from the levels built here; the label is kept in the header so
    // the real total can be written.
    mt::ui::Text* total = b.Label("Total", &words->gameObject(), "0 / 30", kLeft, {86, -48}, {400, 70}, 52, kInk);
    total->alignment = mt::TextAnchor::MiddleLeft;
    header.total = total;
    // The header is stored as a copy, so every field has to be filled before this line, those set
    // in HeaderModel included.
    map._chapters.push_back(header);

    for (int level = first; level <= last; ++level) {
        mt::ui::Button* tileButton =
            b.PushButton("level-" + std::to_string(level), content, "tile_level", kTop, {0, 0}, {160, 170});
        tileButton->rectTransform()->pivot = kCentre;
        tileButton->onClick.Add([&map, level] { map.OnLevel(level); });
        MapScreen::LevelTile tile;
        tile.level = level;
        tile.rect = tileButton->rectTransform();
        tile.tile = tileButton->gameObject().GetComponent<mt::ui::Image>();
        tile.tile->preserveAspect = false;
        // Larger than the 160 by 170 tile by 40 each way, so it shows 20 beyond each side; raised
        // by 4, it shows 24 above and 16 below. Every tile gets one, and it is kept as an object
        // so it can be switched on and off.
        mt::ui::Image* ring = b.Picture("Current", &tileButton->gameObject(), "ring_current", kCentre, {0, 4}, {200, 210});
        ring->rectTransform()->pivot = kCentre;
        ring->preserveAspect = false;
        tile.ring = &ring->gameObject();
        mt::ui::Text* number = b.Label("Number", &tileButton->gameObject(), std::to_string(level), kCentre, {0, 8}, {170, 110},
                                       70, kWhite);
        number->rectTransform()->pivot = kCentre;
        tile.number = InterfaceBuilder::Outlined(number);
        // The three stars start on the same spot with the full picture; spreading them and
        // choosing their look is left to whoever reads tile.stars.
        for (int k = 0; k < 3; ++k) {
            mt::ui::Image* star = b.Picture("Star", &tileButton->gameObject(), "star_full", kCentre, {0, 0}, {48, 48});
            star->rectTransform()->pivot = kCentre;
            tile.stars[static_cast<size_t>(k)] = star;
        }
        map._tiles.push_back(tile);
    }
}

// Adds a card for each entry that is to be shown. The shown test is optional, an entry without one
// always appears, and it is asked only here, while the scene is built. Skipped entries leave no
// gap: if the first is hidden and the second shown, _entries[0] is the second entry's card, so
// these positions don't match those in MapScreen::Entries().
void Entries(InterfaceBuilder& b, MapScreen& map, mt::GameObject* content) {
    for (const MapScreen::Entry& entry : MapScreen::Entries()) {
        if (entry.shown && !entry.shown()) continue;
        mt::ui::Button* card = b.PushButton(entry.name, content, "button_wide", kTop, {0, 0}, {700, 230});
        card->rectTransform()->pivot = kCentre;
        card->gameObject().GetComponent<mt::ui::Image>()->preserveAspect = false;
        // Copied so the handler doesn't depend on the entry itself; an entry with no action gives
        // a card whose tap does nothing.
        const auto open = entry.open;
        card->onClick.Add([open] {
            if (open) open();
        });
        b.Outlined(b.Label("Title", &card->gameObject(), entry.title, kCentre, {0, 30}, {640, 90}, 64, kWhite));
        // An entry without a detail still gets an empty label, which keeps _entryDetails and
        // _entries in step, card by card.
        const std::string detail = entry.detail ? entry.detail() : std::string();
        map._entryDetails.emplace_back(
            b.Label("Detail", &card->gameObject(), detail, kCentre, {0, -46}, {640, 70}, MapScreen::kEntryDetailSize, kInk));
        map._entries.emplace_back(card->rectTransform());
    }
}

void TopBar(InterfaceBuilder& b, MapScreen& map, SettingsPanel& settings, mt::GameObject* root) {
    mt::ui::Image* bar = b.Picture("Top Bar", root, nullptr, kTop, {0, 0}, {0, MapScreen::kTopBarHeight}, true);
    bar->preserveAspect = false;
    bar->color = kBar;
    mt::RectTransform* rt = bar->rectTransform();
    // The anchors span the root's whole width, so the bar's own width of 0 means nothing added to
    // that span.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    map._topBar = rt;
    // Two groups, one at each end, that the map scales with its tiles on wide screens.
    mt::RectTransform* left = b.Element("Left", &bar->gameObject(), kLeft, {0, 0}, {600, MapScreen::kTopBarHeight});
    mt::RectTransform* right = b.Element("Right", &bar->gameObject(), kRight, {0, 0}, {620, MapScreen::kTopBarHeight});
    // Left first, then right.
    map._barGroups = {left, right};
    b.Label("Title", &left->gameObject(), "Merge Trail", kLeft, {44, 0}, {440, 110}, 76, kInk)->alignment =
        mt::TextAnchor::MiddleLeft;
    // The stars of every level, beside the gear.
    b.Picture("Star", &right->gameObject(), "star_full", kRight, {-480, 0}, {96, 96});
    mt::ui::Text* total = b.Label("Stars", &right->gameObject(), "0 / 180", kRight, {-196, 0}, {270, 90}, 56, kInk);
    total->alignment = mt::TextAnchor::MiddleLeft;
    map._starsTotal = total;
    mt::ui::Button* gear = b.PushButton("settings", &right->gameObject(), "button_settings", kRight, {-30, 0}, {150, 158});
    gear->onClick.Add(&settings, &SettingsPanel::Btn_Settings);
}

// Builds the note hidden and with no words; the panel and its text are stored separately, so the
// words can be set before the panel is shown.
void LockedNote(InterfaceBuilder& b, MapScreen& map, mt::GameObject* root) {
    mt::ui::Image* panel = b.Picture("locked", root, "panel_label", kBottom, {0, 150}, {980, 220});
    panel->preserveAspect = false;
    mt::ui::Text* text = b.Outlined(b.Label("Text", &panel->gameObject(), "", kCentre, {0, 2}, {920, 180}, 50, kWhite));
    text->rectTransform()->pivot = kCentre;
    text->lineSpacing = 1.25f;
    panel->gameObject().SetActive(false);
    map._locked = &panel->gameObject();
    map._lockedText = text;
}

// Adds a label and its switch at height y below the card's top. The switch is drawn as on whatever
// the setting is, so the returned image is what SettingsPanel needs to show the real state. Rows
// are 170 apart and a switch is 144 high, which leaves 26 between them.
mt::ui::Image* SwitchRow(InterfaceBuilder& b, mt::GameObject* card, const char* name, const char* words, float y,
                         SettingsPanel& settings, void (SettingsPanel::*onTap)()) {
    mt::ui::Text* label = b.Label(std::string(words), card, words, kTop, {-130, y}, {500, 100}, 64, kInk);
    label->alignment = mt::TextAnchor::MiddleLeft;
    label->rectTransform()->pivot = kCentre;
    mt::ui::Button* toggle = b.PushButton(name, card, "switch_on", kTop, {250, y}, {240, 144});
    toggle->rectTransform()->pivot = kCentre;
    toggle->onClick.Add(&settings, onTap);
    return toggle->gameObject().GetComponent<mt::ui::Image>();
}

mt::ui::Button* WideButton(InterfaceBuilder& b, mt::GameObject* parent, const char* name, const char* sprite,
                           const char* words, Vector2 at, const mt::Color& ink) {
    mt::ui::Button* button = b.PushButton(name, parent, sprite, kCentre, at, {520, 190});
    button->rectTransform()->pivot = kCentre;
    mt::ui::Text* text = b.Label("Text", &button->gameObject(), words, kCentre, {0, 8}, {480, 100}, 58, ink);
    text->rectTransform()->pivot = kCentre;
    // Light lettering gets an outline, judged by red alone: kWhite has 1 and is outlined, an ink
    // at 0.9 or below stays plain.
    if (ink.r > 0.9f) InterfaceBuilder::Outlined(text);
    return button;
}

// Builds two full screens, the settings and the question asked before a reset, the second over the
// first. SettingsPanel receives the whole screens, dimming included, so hiding one hides its
// dimming too, while the map receives just the two cards' rects.
void SettingsCards(InterfaceBuilder& b, MapScreen& map, SettingsPanel& settings, mt::GameObject* root) {
    mt::GameObject* panel = b.Screen("Settings", root);
    b.Dim(panel);
    mt::ui::Image* card = b.Picture("Card", panel, "panel_card", kCentre, {0, 0}, {900, 1120});
    card->preserveAspect = false;
    map._cards.emplace_back(card->rectTransform());
    b.Label("Title", &card->gameObject(), "Settings", kTop, {0, -70}, {600, 110}, 84, kInk);
    mt::ui::Button* back = b.PushButton("back", &card->gameObject(), "button_back", kTopLeft, {40, -40}, {150, 158});
    back->onClick.Add(&settings, &SettingsPanel::Btn_Back);
    settings._sound = SwitchRow(b, &card->gameObject(), "sound", "Sound", -300, settings, &SettingsPanel::Btn_Sound);
    settings._music = SwitchRow(b, &card->gameObject(), "music", "Music", -470, settings, &SettingsPanel::Btn_Music);
    settings._vibration =
        SwitchRow(b, &card->gameObject(), "vibration", "Vibration", -640, settings, &SettingsPanel::Btn_Vibration);
    // Measured from the card's centre, unlike the switches, which count from its top. The card
    // reaches 560 below its centre and the button's lower edge is at -390 - 95 = -485, so 75
    // remain.
    WideButton(b, &card->gameObject(), "reset", "button_wide_red", "Reset progress", {0, -390}, kWhite)
        ->onClick.Add(&settings, &SettingsPanel::Btn_Reset);
    settings._panel = panel;

    mt::GameObject* confirm = b.Screen("Confirm Reset", root);
    b.Dim(confirm);
    mt::ui::Image* question = b.Picture("Card", confirm, "panel_card", kCentre, {0, 0}, {900, 900});
    question->preserveAspect = false;
    map._cards.emplace_back(question->rectTransform());
    b.Label("Title", &question->gameObject(), "Reset progress?", kTop, {0, -90}, {800, 110}, 76, kInk);
    // These words promise what a reset clears and keeps, so they have to change together with
    // Btn_ResetYes.
    mt::ui::Text* words = b.Label("Words", &question->gameObject(),
                                  "Every level, star and daily result\ngoes back to a first start.\nSound, music and vibration stay.",
                                  kTop, {0, -290}, {800, 240}, 46, kInk);
    words->lineSpacing = 1.3f;
    WideButton(b, &question->gameObject(), "reset-yes", "button_wide_red", "Reset", {0, -130}, kWhite)
        ->onClick.Add(&settings, &SettingsPanel::Btn_ResetYes);
    // The upper button ends at -130 - 95 = -225 and this one starts at -330 + 95 = -235, a gap of
    // 10; its lower edge at -425 is 25 inside the 900 high card.
    WideButton(b, &question->gameObject(), "reset-no", "button_wide_light", "Keep", {0, -330}, kInk)
        ->onClick.Add(&settings, &SettingsPanel::Btn_ResetNo);
    settings._confirm = confirm;
}

}  // namespace

// Builds everything in one pass. The builder is a local, so no handler may capture it; handlers
// hold only the two components and copied values.
void MapScene::Build(mt::Scene& scene) {
    InterfaceBuilder b(scene, kLayer);
    ScreenName::Add(*b.Object("Screen", nullptr), "map");
    mt::Camera* camera = Camera(b);
    // The root is named as the level's is, so the state record lists the map's buttons too.
    mt::GameObject* root = b.Root(*camera);
    // Both components must exist before the helpers run, since the helpers fill their fields and
    // bind taps to them.
    auto* map = root->AddComponent<MapScreen>();
    auto* settings = root->AddComponent<SettingsPanel>();
    settings->_map = map;

    // The list fills the screen under the top bar; its own picture is the page's cream, and a
    // finger anywhere on it scrolls it.
    mt::GameObject* listObject = b.Screen("List", root);
    listObject->GetComponent<mt::RectTransform>()->Stretch(0, 0, 0, MapScreen::kTopBarHeight);
    listObject->AddComponent<mt::ui::Image>()->color = Palette::Background;
    auto* list = listObject->AddComponent<mt::ui::ScrollRect>();
    // Only a starting size, not worked out from the number of chapters or tiles.
    mt::RectTransform* content = b.Element("Content", listObject, kTop, {0, 0}, {1080, 1920});
    list->content = content;
    map->_list = list;
    map->_content = content;

    Entries(b, *map, &content->gameObject());
    const int levels = LevelController::Instance().HighestLevelNumber();
    for (size_t c = 0; c < static_cast<size_t>(Chapters::kCount); ++c) {
        // Level numbers count from 1. If kLevelsEach were 10 and there were 25 levels, the third
        // chapter would hold 21 to 25, and the fourth, starting at 31, would end the loop, so no
        // chapter appears without levels. With no levels at all, just the entries are listed.
        const int first = static_cast<int>(c) * Chapters::kLevelsEach + 1;
        if (first > levels) break;
        // The last chapter takes whatever levels a longer build adds.
        const int last = c + 1 == Chapters::kCount ? levels : std::min(levels, first + Chapters::kLevelsEach - 1);
        BuildChapter(scene, b, *map, &content->gameObject(), c, first, last);
    }

    TopBar(b, *map, *settings, root);
    LockedNote(b, *map, root);
    SettingsCards(b, *map, *settings, root);

    // Made last so that it covers everything, the settings included. It has the page's own colour,
    // so the map comes up out of a blank page.
    mt::ui::Image* fade = b.Picture("Scene Fade", root, nullptr, kCentre, {0, 0}, {0, 0});
    fade->rectTransform()->Stretch();
    fade->color = Palette::Background;
    fade->gameObject().AddComponent<SceneFadeIn>();
}
