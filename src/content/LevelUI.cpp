#include "content/LevelUI.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Chapters.h"
#include "content/InterfaceBuilder.h"
#include "content/LevelScene.h"
#include "content/Palette.h"
#include "ui/SceneFadeIn.h"
#include "level/UIShowLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasAttachment.h"
#include "platform/ui/CanvasExpand.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/HandAnimationManager.h"
#include "ui/HandTrail.h"
#include "ui/HintManager.h"
#include "ui/FinaleCard.h"
#include "ui/InterfaceLayout.h"
#include "ui/TeachingCard.h"
#include "ui/UnwinnableLevel.h"
#include "ui/UIAnimation.h"
#include "ui/UILogic.h"
#include "ui/UIManager.h"
#include "ui/UIManagerCubeText.h"
#include "board/UIPlaceHolder.h"
#include "ui/UIStars.h"

namespace {

using mt::Vector2;
using mt::Vector3;

constexpr int kLayer = LevelUI::kInterfaceLayer;
constexpr mt::Color kInk = InterfaceBuilder::kInk;
const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kTop{0.5f, 1};
const Vector2 kBottom{0.5f, 0};
const Vector2 kTopLeft{0, 1};
const Vector2 kTopRight{1, 1};
// The skip button waits above the top edge until it drops to (-180.2, -280), in either layout
// (in landscape the frame's right edge lies beside the board).
const Vector2 kSkipWaiting{-180.2f, 200};
// The round switches of the top bar (sound, music, restart in play): 44 pixels across on the
// smallest phone the game fits (320 x 568, 0.296 pixels a unit), the least a fingertip needs.
const Vector2 kRoundButton{150, 158};
// Words on the panels are never smaller than 14 pixels there.
constexpr float kSmallestWords = 48;
// Undo and hint, either side of the in-game panel in the bottom bar, clear of its pulse.
const Vector2 kHelpButton{160, 169};
constexpr float kHelpButtonInset = 100;
// Centre height of the hint panels over the bottom edge; at its pulse's 1.2 the in-game panel
// stays inside the bottom bar.
constexpr float kHintPanelHeight = 160;
// One wording in play and on failure.
const char* const kConnectWords = "Connect all";
const char* const kFailedWords = "Level failed";
// Fingertip of the hand sprites (360 x 360, tip at 110, 30 from the top left).
const Vector2 kFingertip{110.0f / 360.0f, 1 - 30.0f / 360.0f};

class Builder : public InterfaceBuilder {
public:
    Builder(mt::Scene& scene, const LevelData& level) : InterfaceBuilder(scene, kLayer), _level(level) {}

    // A small die of the given id's colour on a round backdrop, facing the interface camera.
    UIPlaceHolder* CellCopy(std::string name) {
        mt::GameObject* root = Object(std::move(name), nullptr);
        root->SetActive(false);  // shown with its panel slot
        auto* copy = root->AddComponent<UIPlaceHolder>();
        mt::GameObject* holder = Object("Holder", root);
        holder->transform().SetLocalEulerAngles({-18, 24, 0});
        copy->_holder = holder;
        mt::GameObject* dice = Object("Dice", holder);
        dice->transform().SetLocalScale(Vector3(0.01f));
        static const std::shared_ptr<const mt::Mesh> kDice =
            std::make_shared<mt::Mesh>(mt::Primitives::RoundedBox(Vector3(78), 16, 4));
        dice->AddComponent<mt::MeshRenderer>(kDice);
        copy->_dice = dice;
        mt::GameObject* ball = Object("Ball", holder);
        ball->AddComponent<mt::MeshRenderer>(mt::PrimitiveType::Sphere);
        ball->SetActive(false);
        copy->_ball = ball;
        // In front of the turned die, square to the interface camera, outlined as on the board.
        mt::GameObject* text = Object("Text", root);
        text->transform().SetLocalPosition({0, 0, -0.7f});
        auto* number = text->AddComponent<mt::TextMesh>();
        number->characterSize = 0.62f;
        number->outlineColor = kInk;
        number->outlineWidth = 0.7f;
        copy->UI_textOrder = number;
        copy->UI_LargeTextOrder = number;
        mt::GameObject* round = Object("Round", root);
        round->transform().SetLocalPosition({0, 0, 0.6f});
        auto* backdrop = round->AddComponent<mt::SpriteRenderer>("round");
        backdrop->size = {1.45f, 1.45f};
        copy->round = backdrop;
        return copy;
    }

    // A slot on a panel that holds a cell copy.
    void Slot(mt::GameObject* panel, Vector2 anchor, Vector2 position, UIPlaceHolder* copy) {
        mt::RectTransform* rt = Element("Cell Slot", panel, anchor, position, {140, 140});
        auto* attach = rt->gameObject().AddComponent<mt::CanvasAttachment>();
        attach->target = &copy->gameObject();
        attach->size = 100;
    }

    Vector3 CellTop(const LevelPlace& p) const { return LevelScene::CellPosition(_level, p.row, p.col) + Vector3(0, 0.5f, 0); }

    mt::GameObject* Hand(std::string name, mt::GameObject* parent, const char* sprite, const LevelHandPath& path) {
        mt::RectTransform* rt = Element(std::move(name), parent, kCentre, {0, 0}, {250, 250});
        rt->pivot = kFingertip;
        auto* image = sprite ? rt->gameObject().AddComponent<mt::ui::Image>(sprite) : rt->gameObject().AddComponent<mt::ui::Image>();
        image->raycastTarget = false;  // the hand lies over the cell the player must press
        auto* trail = rt->gameObject().AddComponent<HandTrail>();
        for (const LevelPlace& p : path) trail->_points.push_back(CellTop(p));
        rt->gameObject().SetActive(false);
        return &rt->gameObject();
    }

private:
    const LevelData& _level;
};

// What each teaching card says and shows: its example's cells (card units from its centre, with
// their ids), the empty places among them, and the path the hand slides along.
struct CardExample {
    const char* name;
    const char* title;
    const char* sentence;
    std::vector<std::pair<Vector2, int>> cells;
    std::vector<Vector2> holes;
    std::vector<Vector2> path;
    std::vector<Vector2> rings;  // the dead end's mark, as the board draws it
};

const std::vector<CardExample>& CardExamples() {
    constexpr float s = 180;  // one cell of the example
    static const std::vector<CardExample> examples = {
        {"diagonals", "Corners touch", "Cells that meet at a corner are neighbours too: a path may step diagonally.",
         {{{-s / 2, s / 2}, 1}, {{s / 2, s / 2}, 2}, {{-s / 2, -s / 2}, 2}, {{s / 2, -s / 2}, 1}},
         {},
         {{-s / 2, s / 2}, {s / 2, -s / 2}}},
        {"holes", "Gaps", "Empty places and grey pockets take no part: draw your path around them.",
         {{{-s, s / 2}, 1}, {{s, s / 2}, 1}, {{-s, -s / 2}, 1}, {{0, -s / 2}, 1}, {{s, -s / 2}, 1}},
         {{0, s / 2}},
         {{-s, s / 2}, {-s, -s / 2}, {0, -s / 2}, {s, -s / 2}, {s, s / 2}}},
        {"dice", "Dice", "Dice play like balls: the number on top is the cell's number.",
         {{{-s, 0}, 1}, {{0, 0}, 1}, {{s, 0}, 2}},
         {},
         {{-s, 0}, {0, 0}}},
        {"large-numbers", "Big numbers", "A merged cell shows the sum of all the cells merged into it.",
         {{{-s, 0}, 1}, {{0, 0}, 1}, {{s, 0}, 2}},
         {},
         {{-s, 0}, {0, 0}}},
        {"dead-ends", "Dead ends play on", "Here a dead end does not end the level: the red ring shows it, and restart is the way out.",
         {{{-s, 0}, 1}, {{0, 0}, 1}, {{s, 0}, 3}},
         {},
         {{-s, 0}, {0, 0}},
         {{0, 0}}},
    };
    return examples;
}

// Over everything but the fade: a veil and the card with its sentence and its example, the
// board's own cells in the level's colours and style.
void BuildTeachingCard(Builder& b, mt::GameObject* root, const LevelData& level, InterfaceLayout& layout) {
    const CardExample* example = nullptr;
    for (const CardExample& e : CardExamples())
        if (level.card == e.name) example = &e;
    if (!example) return;
    mt::GameObject* screen = b.Screen("Teaching Card", root);
    auto* teaching = screen->AddComponent<TeachingCard>();
    teaching->_name = example->name;
    mt::ui::Image* veil = b.Picture("Card Veil", screen, nullptr, kCentre, {0, 0}, {0, 0});
    veil->rectTransform()->Stretch();
    veil->color = InterfaceBuilder::kDim;
    mt::RectTransform* frame = b.Element("Card Frame", screen, kCentre, {0, 0}, {LevelUI::kReferenceWidth, LevelUI::kReferenceHeight});
    layout._cards.emplace_back(frame);
    mt::GameObject* f = &frame->gameObject();
    b.Picture("Card Panel", f, "panel_card", kCentre, {0, 40}, {900, 1120})->preserveAspect = false;
    // Nothing on it takes a press: the touch that puts it away goes on to the board.
    b.Label("Title", f, example->title, kCentre, {0, 480}, {800, 110}, 84, kInk)->raycastTarget = false;
    // 14 pixels high on a landscape phone, where the card shrinks.
    mt::ui::Text* sentence = b.Label("Sentence", f, example->sentence, kCentre, {0, 290}, {780, 240}, 64, kInk);
    sentence->wrap = true;
    sentence->raycastTarget = false;
    for (const Vector2& hole : example->holes) {
        mt::ui::Image* empty = b.Picture("Example Gap", f, "round", kCentre, hole + Vector2(0, -60), {130, 130});
        empty->color = {0.83f, 0.80f, 0.74f, 1};
    }
    int n = 0;
    for (const auto& [at, id] : example->cells) {
        UIPlaceHolder* copy = b.CellCopy("Example Cell " + std::to_string(++n));
        b.Slot(f, kCentre, at + Vector2(0, -60), copy);
        teaching->_cells.emplace_back(copy, id);
    }
    for (const Vector2& ring : example->rings) b.Picture("Example Ring", f, "mark_stuck", kCentre, ring + Vector2(0, -60), {190, 190});
    mt::ui::Image* hand = b.Picture("Example Hand", f, "hand", kCentre, {0, 0}, {220, 220});
    hand->rectTransform()->pivot = kFingertip;
    teaching->_hand = hand->rectTransform();
    for (const Vector2& p : example->path) teaching->_path.push_back(p + Vector2(0, -60));
    b.Label("Tap", f, "Tap to play", kCentre, {0, -420}, {600, 90}, 64, kInk)->raycastTarget = false;
    teaching->_card = screen;
}

mt::Camera* InterfaceCamera(Builder& b) {
    // Away from the board; it sees only the interface layer anyway.
    mt::Camera* camera = b.Camera();
    camera->cullingMask = 1 << kLayer;
    camera->clearFlags = mt::CameraClear::DepthOnly;
    camera->depth = 10;
    return camera;
}

// What VisibleParts lists besides the buttons: the plates that stay up while they are shown.
bool IsPanel(const std::string& name) {
    return name == "Level Label" || name == "Connect Panel" || name == "Collect All" || name == "Dead End" ||
           name == "locked";
}

void CollectParts(const mt::Transform& t, std::vector<LevelUI::Part>& out) {
    const mt::GameObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    const auto* rt = o.GetComponent<mt::RectTransform>();
    if (rt && (o.GetComponent<mt::ui::Button>() || IsPanel(o.name()))) {
        mt::Vector2 c[4];
        rt->GetScreenCorners(c);
        mt::Rect r{c[0], c[0]};
        for (const mt::Vector2& p : c) {
            r.min = glm::min(r.min, p);
            r.max = glm::max(r.max, p);
        }
        const mt::Vector2 centre = r.center();
        // A button waiting off screen (the skip button before it slides in) is not shown.
        if (centre.x >= 0 && centre.y >= 0 && centre.x <= static_cast<float>(mt::Screen::width()) &&
            centre.y <= static_cast<float>(mt::Screen::height()))
            out.push_back({o.name(), r});
    }
    for (const mt::Transform* child : t.children()) CollectParts(*child, out);
}

}  // namespace

std::vector<LevelUI::Part> LevelUI::VisibleParts() {
    std::vector<Part> out;
    if (const mt::GameObject* root = mt::GameObject::Find("Interface"); root && root->GetComponent<mt::Canvas>())
        CollectParts(root->transform(), out);
    return out;
}

LevelUI::Built LevelUI::Build(mt::Scene& scene, const LevelData& level, mt::Camera& boardCamera, UIShowLevel& levelLabel) {
    boardCamera.cullingMask &= ~(1 << kLayer);

    Builder b(scene, level);
    mt::Camera* camera = InterfaceCamera(b);
    mt::GameObject* root = b.Root(*camera);
    // Turned on its side, the reference keeps the interface's sizes on a landscape phone.
    root->GetComponent<mt::CanvasExpand>()->wideReference = {LevelUI::kReferenceHeight, LevelUI::kReferenceWidth};
    auto* layout = root->AddComponent<InterfaceLayout>();
    auto* manager = root->AddComponent<UIManager>();
    auto* logic = root->AddComponent<UILogic>();
    auto* animation = root->AddComponent<UIAnimation>();
    auto* hints = root->AddComponent<UIManagerCubeText>();
    auto* hint = root->AddComponent<HintManager>();
    manager->_uiAnimation = animation;

    // Tutorial hands, over the board and under everything else; they follow the board, so they
    // span the whole screen whatever the layout.
    if (!level.hands.empty() || !level.wrongHand.empty() || !level.wrongHand1.empty()) {
        mt::GameObject* hands = b.Screen("Hands", root);
        auto* handManager = hands->AddComponent<HandAnimationManager>();
        hint->_tutorialHands = handManager;
        handManager->isOnlyOneHand = level.onlyOneHand;
        for (size_t i = 0; i < level.hands.size(); ++i)
            handManager->_hands.emplace_back(b.Hand("Hand " + std::to_string(i), hands, "hand", level.hands[i]));
        if (!level.hands.empty()) handManager->_hands.front()->SetActive(true);
        if (!level.wrongHand.empty()) handManager->_wrongHand = b.Hand("Wrong Hand", hands, "hand_wrong", level.wrongHand);
        if (!level.wrongHand1.empty())
            handManager->_wrongHand1 = b.Hand("Wrong Hand 1", hands, "hand_wrong_other", level.wrongHand1);
        // The first hand's words, where praise pops up later: in the top bar's room.
        if (!level.words.empty() && !level.hands.empty()) {
            mt::ui::Text* words =
                b.Outlined(b.Label("First Hand Words", hands, level.words, kTop, {-150, -280}, {700, 120}, 60, {1, 1, 1, 1}));
            words->rectTransform()->pivot = kCentre;
            handManager->_firstHandWords = &words->gameObject();
        }
    }

    // The screens of play and failure, in a frame that fills a portrait screen and stands as a
    // column beside the board on a landscape one.
    mt::GameObject* playFrame = b.Screen("Play Frame", root);
    layout->_frames.emplace_back(playFrame->GetComponent<mt::RectTransform>());

    // In game.
    mt::GameObject* inGame = b.Screen("In Game", playFrame);
    manager->UIInGame = inGame;
    mt::ui::Image* labelPlate = b.Picture("Level Label", inGame, "panel_label", kTop, {0, -40}, {360, 120});
    levelLabel._textOfLevel = b.Outlined(
        b.Label("Text", &labelPlate->gameObject(), "Level", kCentre, {0, 4}, {340, 90}, 54, {1, 1, 1, 1}));

    // The in-play restart, top right: the same as the failure screen's, without a failure.
    mt::ui::Button* restartInPlay =
        b.PushButton("Restart", inGame, "button_restart_small", kTopRight, {-30, -30}, kRoundButton);
    logic->_restartInPlayButton = restartInPlay;
    restartInPlay->onClick.Add(logic, &UILogic::Btn_RestartInPlay);
    // Beside it, the map: the level's state goes as with restart, and no failure counts.
    b.PushButton("map", inGame, "button_map_small", kTopRight, {-180, -30}, kRoundButton)
        ->onClick.Add(logic, &UILogic::Btn_Map);

    // In play only buttons catch presses: where a tall board reaches under the panel or the
    // label (tablets), its cells still get the finger. The panel's pulse stays inside the
    // bottom bar.
    mt::ui::Image* hintPanel = b.Picture("Connect Panel", inGame, "panel_hint", kBottom, {0, 0}, {580, 242});
    hintPanel->rectTransform()->pivot = kCentre;
    hintPanel->rectTransform()->anchoredPosition = {0, kHintPanelHeight};
    b.Label("Text", &hintPanel->gameObject(), kConnectWords, {0, 0.5f}, {46, 4}, {320, 100}, 54, kInk)
        ->alignment = mt::TextAnchor::MiddleLeft;
    UIPlaceHolder* inGameCopy = b.CellCopy("In Game Cell");
    b.Slot(&hintPanel->gameObject(), {1, 0.5f}, {-118, 4}, inGameCopy);
    hints->_uiInGame = &hintPanel->gameObject();
    hints->_uiPlaceHolderInGame = inGameCopy;

    // Praise pops up in the top bar's room, left of where the skip button stops: never over the
    // board (in landscape the column is all interface).
    for (const char* sprite : {"praise_great", "praise_awesome", "praise_perfect", "praise_amazing"}) {
        mt::ui::Image* praise = b.Picture(sprite, inGame, sprite, kTop, {-170, -282}, {500, 134});
        praise->rectTransform()->pivot = kCentre;
        praise->color.a = 0;
        animation->_animationsTexts.emplace_back(&praise->gameObject());
    }
    mt::ui::Image* cross = b.Picture("Cross", inGame, "cross", kTop, {0, -480}, {210, 210});
    cross->rectTransform()->pivot = kCentre;
    cross->color.a = 0;
    animation->_cross = cross;
    mt::ui::Text* crossWords =
        b.Outlined(b.Label("Cross Text", inGame, "Too far!", kTop, {0, -640}, {600, 110}, 84, {1.0f, 0.36f, 0.42f, 0}));
    crossWords->rectTransform()->pivot = kCentre;
    animation->_crossText = crossWords;

    // After a failed attempt it slides in under the top bar's right end, inside the top bar's room.
    mt::ui::Button* skip = b.PushButton("Skip", inGame, "button_skip", kTopRight, kSkipWaiting, {320, 150});
    skip->rectTransform()->pivot = kCentre;
    manager->_skipButton = &skip->gameObject();
    animation->buttonSkip = skip->rectTransform();
    logic->_skipButton = skip;
    skip->onClick.Add(logic, &UILogic::Btn_Skip);

    // Help: undo and hint either side of the in-game panel. The hint's hand lies over the board
    // like the tutorial's; its words for no hint sit over the bottom bar, the pointer on undo.
    mt::ui::Button* undo = b.PushButton("undo", inGame, "button_undo_small", {0, 0}, {kHelpButtonInset, kHintPanelHeight},
                                        kHelpButton);
    undo->rectTransform()->pivot = kCentre;
    undo->onClick.Add(logic, &UILogic::Btn_Undo);
    hint->_undoButtons.emplace_back(undo);
    mt::ui::Button* hintButton = b.PushButton("hint", inGame, "button_hint", {1, 0}, {-kHelpButtonInset, kHintPanelHeight},
                                              kHelpButton);
    hintButton->rectTransform()->pivot = kCentre;
    hintButton->onClick.Add(logic, &UILogic::Btn_Hint);
    hint->_hintButton = hintButton;
    // How many are left, on a badge at the button's top right.
    mt::ui::Image* badge = b.Picture("Hints Left", &hintButton->gameObject(), "round", kTopRight, {10, 10}, {76, 76});
    badge->color = kInk;
    hint->_hintsLeftText = b.Label("Text", &badge->gameObject(), "3", kCentre, {0, 2}, {76, 76}, kSmallestWords, {1, 1, 1, 1});
    // Over the board whatever the layout, as the tutorial's hands.
    hint->_hand = b.Hand("Hint Hand", b.Screen("Hint Layer", root), "hand", {});
    mt::ui::Image* noHint = b.Picture("No Hint", inGame, "panel_label", kBottom, {0, kHintPanelHeight + 200}, {900, 170});
    noHint->preserveAspect = false;
    noHint->gameObject().SetActive(false);
    hint->_noHintPanel = &noHint->gameObject();
    hint->_noHintText = b.Outlined(b.Label("Text", &noHint->gameObject(), "", kCentre, {0, 2}, {860, 150}, 50, {1, 1, 1, 1}));
    // The hand's fingertip taps on undo, bobbing.
    mt::ui::Image* pointer = b.Picture("Undo Pointer", &undo->gameObject(), "hand", kCentre, {10, 20}, {200, 200});
    pointer->rectTransform()->pivot = kFingertip;
    pointer->gameObject().SetActive(false);
    hint->_undoPointer = &pointer->gameObject();

    // Under the skip button: a board no line of merges wins says so, and skip slides in.
    auto* unwinnable = root->AddComponent<UnwinnableLevel>();
    unwinnable->_hint = hint;
    unwinnable->_uiAnimation = animation;
    mt::ui::Image* lost = b.Picture("Cannot Be Won", inGame, "panel_label", kTop, {0, -430}, {760, 120});
    lost->preserveAspect = false;
    lost->gameObject().SetActive(false);
    unwinnable->_panel = &lost->gameObject();
    b.Outlined(b.Label("Text", &lost->gameObject(), "This level cannot be won", kCentre, {0, 2}, {720, 100}, 50, {1, 1, 1, 1}));

    // Level completed: a veil, and a card that hides the board behind the face, the banner and
    // the level number. The confetti flies over it all (its own camera).
    mt::GameObject* won = b.Screen("Level Completed", root);
    won->SetActive(false);
    manager->UINextLevel = won;
    b.Dim(won);
    // The card and its button keep the portrait reference's layout, shrunk on a landscape screen.
    mt::GameObject* wonCard = &b.Element("Win Frame", won, kCentre, {0, 0}, {kReferenceWidth, kReferenceHeight})->gameObject();
    layout->_cards.emplace_back(wonCard->GetComponent<mt::RectTransform>());
    mt::ui::Image* card = b.Picture("Win Card", wonCard, "panel_card", kCentre, {0, 100}, {900, 1100});
    card->preserveAspect = false;
    mt::ui::Image* happy = b.Picture("Happy Emoji", wonCard, "emoji_happy", kCentre, {0, 420}, {360, 360});
    animation->_happyEmoji = &happy->gameObject();
    animation->_completedTextImage = b.Picture("Completed", wonCard, "completed_banner", kCentre, {0, 110}, {900, 281});
    mt::ui::Text* wonLevel =
        b.Outlined(b.Label("Level Text", wonCard, "Level", kCentre, {0, -110}, {700, 130}, 110, {1, 1, 1, 1}));
    animation->_levelText = wonLevel;
    levelLabel._textOfLevelSuccess = wonLevel;
    mt::ui::Button* next = b.PushButton("Next", wonCard, "button_next", kBottom, {0, 260}, {520, 210});
    logic->_nextButton = next;
    next->onClick.Add(logic, &UILogic::Btn_Next);
    // After a win the map is a tap away too, to play any level again.
    b.PushButton("map", wonCard, "button_map_small", kBottom, {-410, 280}, {150, 158})->onClick.Add(logic, &UILogic::Btn_Map);
    // The stars the win earned come in one by one over empty ones on the card (the root keeps
    // the component: the screen is off until the win).
    auto* stars = root->AddComponent<UIStars>();
    for (int i = 0; i < 3; ++i) {
        const Vector2 at{static_cast<float>(i - 1) * 170.0f, -285.0f + (i == 1 ? -18.0f : 0.0f)};
        mt::ui::Image* slot = b.Picture("Star Slot", wonCard, "star_empty", kCentre, at, {150, 150});
        slot->rectTransform()->pivot = kCentre;
        mt::ui::Image* star = b.Picture("Star", &slot->gameObject(), "star_full", kCentre, {0, 0}, {150, 150});
        star->rectTransform()->pivot = kCentre;
        stars->_stars[static_cast<size_t>(i)] = &star->gameObject();
    }

    // After the last level: the finale over the win card, the stars of every level on it; Next
    // stays below it and goes on.
    auto* finale = root->AddComponent<FinaleCard>();
    finale->_lastLevel = Chapters::kCount * Chapters::kLevelsEach;
    mt::ui::Image* finaleCard = b.Picture("Finale Card", wonCard, "panel_card", kCentre, {0, 100}, {900, 1100});
    finaleCard->preserveAspect = false;
    mt::GameObject* fc = &finaleCard->gameObject();
    b.Picture("Finale Emoji", fc, "emoji_happy", kCentre, {0, 330}, {300, 300});
    b.Label("Title", fc, "Every chapter done!", kCentre, {0, 110}, {820, 110}, 80, kInk);
    b.Label("Words", fc, "All the levels are played. Next plays them on; the map has every one.", kCentre, {0, -40},
            {760, 200}, 64, kInk)
        ->wrap = true;
    mt::ui::Image* finaleStar = b.Picture("Finale Star", fc, "star_full", kCentre, {-200, -250}, {130, 130});
    finaleStar->rectTransform()->pivot = kCentre;
    finale->_starsText = b.Label("Stars", fc, "", kCentre, {70, -250}, {420, 110}, 76, kInk);
    finale->_card = fc;

    // Level failed. No veil: the board stays in sight with the cells that matter marked (the
    // question marks of a group left out, the ring on a dead end). The panel that says why sits
    // where the in-game panel was, in the same words under the heading that the level is lost;
    // the face, restart and skip share the top bar (skip at once: no need to fail twice).
    mt::GameObject* failed = b.Screen("Level Failed", playFrame);
    failed->SetActive(false);
    manager->UIGameOver = failed;
    animation->_sadEmoji =
        &b.Picture("Sad Emoji", failed, "emoji_sad", kTop, {-20, -20}, {190, 190})->gameObject();
    animation->_sadEmojiStays = true;

    mt::ui::Image* collect = b.Picture("Collect All", failed, "panel_hint", kBottom, {0, kHintPanelHeight}, {640, 290}, true);
    collect->preserveAspect = false;
    collect->rectTransform()->pivot = kCentre;
    collect->gameObject().SetActive(false);
    b.Label("Title", &collect->gameObject(), kFailedWords, kTop, {0, -18}, {600, 70}, 56, kInk);
    b.Label("Text", &collect->gameObject(), kConnectWords, {0, 0.5f}, {56, -26}, {360, 100}, 58, kInk)->alignment =
        mt::TextAnchor::MiddleLeft;
    UIPlaceHolder* collectCopy = b.CellCopy("Collect All Cell");
    b.Slot(&collect->gameObject(), {1, 0.5f}, {-128, -26}, collectCopy);
    hints->_uiCollectAll = &collect->gameObject();
    hints->_uiPlaceHolderCollect = collectCopy;

    // Both copies show the failing id: the group that merged into a cell with nothing to go on.
    mt::ui::Image* deadEnd = b.Picture("Dead End", failed, "panel_hint", kBottom, {0, kHintPanelHeight}, {1000, 300}, true);
    deadEnd->preserveAspect = false;
    deadEnd->rectTransform()->pivot = kCentre;
    deadEnd->gameObject().SetActive(false);
    b.Label("Title", &deadEnd->gameObject(), std::string(kFailedWords) + ": a dead end!", kTop, {0, -18}, {900, 80}, 58, kInk);
    UIPlaceHolder* deadFirst = b.CellCopy("Dead End Cell 1");
    UIPlaceHolder* deadSecond = b.CellCopy("Dead End Cell 2");
    b.Slot(&deadEnd->gameObject(), kCentre, {-380, -34}, deadFirst);
    b.Label("And", &deadEnd->gameObject(), "and", kCentre, {-265, -34}, {110, 80}, kSmallestWords, kInk);
    b.Slot(&deadEnd->gameObject(), kCentre, {-150, -34}, deadSecond);
    mt::ui::Text* deadWords = b.Label("Words", &deadEnd->gameObject(), "merged where no 2\ntouches them", kCentre,
                                      {200, -34}, {520, 140}, kSmallestWords, kInk);
    deadWords->alignment = mt::TextAnchor::MiddleLeft;
    hints->_uiDeadEnd = &deadEnd->gameObject();
    hints->_uiPlaceHolderDeadFirst = deadFirst;
    hints->_uiPlaceHolderDeadSecond = deadSecond;
    hints->_uiDeadEndWords = deadWords;
    manager->UIDeadEnd = &deadEnd->gameObject();

    mt::ui::Button* restart = b.PushButton("Restart", failed, "button_restart", kTopRight, {-30, -24}, {400, 162});
    logic->_restartButton = restart;
    restart->onClick.Add(logic, &UILogic::Btn_Restart);
    // Under the sound and music switches, clear of the face.
    mt::ui::Button* skipNow = b.PushButton("Skip", failed, "button_skip", kTopLeft, {30, -205}, {320, 150});
    logic->_skipOnFailureButton = skipNow;
    skipNow->onClick.Add(logic, &UILogic::Btn_Skip);
    // Undo beside restart takes the losing merge back and the level back into play.
    mt::ui::Button* undoFailed = b.PushButton("undo", failed, "button_undo", kTopRight, {-30, -196}, {400, 162});
    undoFailed->onClick.Add(logic, &UILogic::Btn_Undo);
    hint->_undoButtons.emplace_back(undoFailed);

    // The sound and music switches stay on top of every screen, top left.
    auto* topBar = b.Object("Top Bar", root)->AddComponent<mt::RectTransform>();
    topBar->Stretch();
    layout->_frames.emplace_back(topBar);
    mt::ui::Button* sound = b.PushButton("Sound", &topBar->gameObject(), "button_sound_on", kTopLeft, {30, -30}, kRoundButton);
    logic->VolumeBtnImage = sound->gameObject().GetComponent<mt::ui::Image>();
    logic->VolumeOnSprite = "button_sound_on";
    logic->VolumeOffSprite = "button_sound_off";
    sound->onClick.Add(logic, &UILogic::Btn_SoundToggle);
    mt::ui::Button* music = b.PushButton("Music", &topBar->gameObject(), "button_music_on", kTopLeft, {180, -30}, kRoundButton);
    logic->MusicBtnImage = music->gameObject().GetComponent<mt::ui::Image>();
    logic->MusicOnSprite = "button_music_on";
    logic->MusicOffSprite = "button_music_off";
    music->onClick.Add(logic, &UILogic::Btn_MusicToggle);

    if (!level.card.empty()) BuildTeachingCard(b, root, level, *layout);

    // Last, over everything: the new scene fades in from the page's colour, no hard cut.
    mt::ui::Image* fade = b.Picture("Scene Fade", root, nullptr, kCentre, {0, 0}, {0, 0});
    fade->rectTransform()->Stretch();
    fade->color = Palette::Background;
    fade->gameObject().AddComponent<SceneFadeIn>();

    hint->rows = level.rows;
    hint->cols = level.cols;
    hint->spacing = level.spacing;
    return {inGameCopy, hint};
}
