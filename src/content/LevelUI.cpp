// The level's interface, built into a level scene screen by screen from the table of places in
// ui/LevelPlaces.h.
//
// In this file:
//   Builder                the interface builder placing elements at table places, the cell
//                          copies on the panels, their slots, the hands that trace a path
//   CardExamples           what each teaching card says and shows
//   IsPanel, CollectParts  the shown buttons and panels, for VisibleParts
//   LevelInterface         one method a screen, in drawing order: the tutorial's hands, the
//                          play bars, help (undo, hint), cannot be won, the win and the finale,
//                          the failure, the sound and music switches, a teaching card
//   VisibleParts, Build    the class's two entry points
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
#include "ui/LevelPlaces.h"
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
using namespace LevelPlaces;

constexpr int kLayer = LevelUI::kInterfaceLayer;
constexpr mt::Color kInk = InterfaceBuilder::kInk;
constexpr mt::Color kWhite{1, 1, 1, 1};
// Words on the panels are never smaller than 14 pixels on the smallest phone.
constexpr float kSmallestWords = 48;
// One wording in play and on failure.
const char* const kConnectWords = "Connect all";
const char* const kFailedWords = "Level failed";
// Fingertip of the hand sprites (360 x 360, tip at 110, 30 from the top left).
const Vector2 kFingertip{110.0f / 360.0f, 1 - 30.0f / 360.0f};

// The interface builder placing every element at a place of the level's table.
class Builder : public InterfaceBuilder {
public:
    Builder(mt::Scene& scene, const LevelData& level) : InterfaceBuilder(scene, kLayer), _level(level) {}

    mt::RectTransform* Element(std::string name, mt::GameObject* parent, const UIPlace& at) {
        return Centred(InterfaceBuilder::Element(std::move(name), parent, at.anchor, at.position, at.size), at);
    }
    mt::ui::Image* Picture(std::string name, mt::GameObject* parent, const char* sprite, const UIPlace& at,
                           bool catchesPresses = false) {
        mt::ui::Image* image =
            InterfaceBuilder::Picture(std::move(name), parent, sprite, at.anchor, at.position, at.size, catchesPresses);
        Centred(image->rectTransform(), at);
        return image;
    }
    mt::ui::Text* Label(std::string name, mt::GameObject* parent, std::string text, const UIPlace& at, float fontSize,
                        const mt::Color& color) {
        mt::ui::Text* label =
            InterfaceBuilder::Label(std::move(name), parent, std::move(text), at.anchor, at.position, at.size, fontSize, color);
        Centred(label->rectTransform(), at);
        return label;
    }
    mt::ui::Button* PushButton(std::string name, mt::GameObject* parent, const char* sprite, const UIPlace& at) {
        mt::ui::Button* button = InterfaceBuilder::PushButton(std::move(name), parent, sprite, at.anchor, at.position, at.size);
        Centred(button->rectTransform(), at);
        return button;
    }
    // A plain rectangle over the whole of its parent (a veil, the fade).
    mt::ui::Image* Cover(std::string name, mt::GameObject* parent) {
        mt::ui::Image* image = InterfaceBuilder::Picture(std::move(name), parent, nullptr, kCentre, {0, 0}, {0, 0});
        image->rectTransform()->Stretch();
        return image;
    }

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
    void Slot(mt::GameObject* panel, const UIPlace& at, UIPlaceHolder* copy) {
        mt::RectTransform* rt = Element("Cell Slot", panel, at);
        auto* attach = rt->gameObject().AddComponent<mt::CanvasAttachment>();
        attach->target = &copy->gameObject();
        attach->size = kCellCopySize;
    }

    Vector3 CellTop(const LevelPlace& p) const { return LevelScene::CellPosition(_level, p.row, p.col) + Vector3(0, 0.5f, 0); }

    mt::GameObject* Hand(std::string name, mt::GameObject* parent, const char* sprite, const LevelHandPath& path) {
        mt::RectTransform* rt = Element(std::move(name), parent, Hands::kHand);
        rt->pivot = kFingertip;
        auto* image = sprite ? rt->gameObject().AddComponent<mt::ui::Image>(sprite) : rt->gameObject().AddComponent<mt::ui::Image>();
        image->raycastTarget = false;  // the hand lies over the cell the player must press
        auto* trail = rt->gameObject().AddComponent<HandTrail>();
        for (const LevelPlace& p : path) trail->_points.push_back(CellTop(p));
        rt->gameObject().SetActive(false);
        return &rt->gameObject();
    }

private:
    static mt::RectTransform* Centred(mt::RectTransform* rt, const UIPlace& at) {
        if (at.centred) rt->pivot = kCentre;
        return rt;
    }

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
    constexpr float s = Card::kExampleCell;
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

// The level's interface, one screen at a time, each element at its place of the table. The
// screens hang on the root in drawing order: hands, the play frame (play, then failure), the hint
// layer, the win, the top bar, a teaching card and the fade over everything.
class LevelInterface {
public:
    LevelInterface(mt::Scene& scene, const LevelData& level, UIShowLevel& levelLabel)
        : _b(scene, level), _level(level), _levelLabel(levelLabel) {}

    LevelUI::Built Build() {
        mt::Camera* camera = InterfaceCamera(_b);
        _root = _b.Root(*camera);
        // Turned on its side, the reference keeps the interface's sizes on a landscape phone.
        _root->GetComponent<mt::CanvasExpand>()->wideReference = {kReferenceHeight, kReferenceWidth};
        _layout = _root->AddComponent<InterfaceLayout>();
        _manager = _root->AddComponent<UIManager>();
        _logic = _root->AddComponent<UILogic>();
        _animation = _root->AddComponent<UIAnimation>();
        _hints = _root->AddComponent<UIManagerCubeText>();
        _hint = _root->AddComponent<HintManager>();
        _manager->_uiAnimation = _animation;

        if (!_level.hands.empty() || !_level.wrongHand.empty() || !_level.wrongHand1.empty()) TutorialHands();
        // The screens of play and failure, in a frame that fills a portrait screen and stands as
        // a column beside the board on a landscape one.
        mt::GameObject* playFrame = _b.Screen("Play Frame", _root);
        _layout->_frames.emplace_back(playFrame->GetComponent<mt::RectTransform>());
        mt::GameObject* inGame = _b.Screen("In Game", playFrame);
        _manager->UIInGame = inGame;
        PlayBars(inGame);
        HelpButtons(inGame);
        CannotBeWon(inGame);
        mt::GameObject* wonCard = WonScreen();
        FinaleScreen(wonCard);
        FailedScreen(playFrame);
        SoundAndMusic();
        if (!_level.card.empty()) TeachingCardScreen();
        // Last, over everything: the new scene fades in from the page's colour, no hard cut.
        mt::ui::Image* fade = _b.Cover("Scene Fade", _root);
        fade->color = Palette::Background;
        fade->gameObject().AddComponent<SceneFadeIn>();

        _hint->rows = _level.rows;
        _hint->cols = _level.cols;
        _hint->spacing = _level.spacing;
        return {_inGameCopy, _hint};
    }

private:
    // Tutorial hands, over the board and under everything else; they follow the board, so they
    // span the whole screen whatever the layout.
    void TutorialHands() {
        mt::GameObject* hands = _b.Screen("Hands", _root);
        auto* handManager = hands->AddComponent<HandAnimationManager>();
        _hint->_tutorialHands = handManager;
        handManager->isOnlyOneHand = _level.onlyOneHand;
        for (size_t i = 0; i < _level.hands.size(); ++i)
            handManager->_hands.emplace_back(_b.Hand("Hand " + std::to_string(i), hands, "hand", _level.hands[i]));
        if (!_level.hands.empty()) handManager->_hands.front()->SetActive(true);
        if (!_level.wrongHand.empty()) handManager->_wrongHand = _b.Hand("Wrong Hand", hands, "hand_wrong", _level.wrongHand);
        if (!_level.wrongHand1.empty())
            handManager->_wrongHand1 = _b.Hand("Wrong Hand 1", hands, "hand_wrong_other", _level.wrongHand1);
        if (!_level.words.empty() && !_level.hands.empty()) {
            mt::ui::Text* words =
                _b.Outlined(_b.Label("First Hand Words", hands, _level.words, Hands::kFirstHandWords, 60, kWhite));
            handManager->_firstHandWords = &words->gameObject();
        }
    }

    // The top bar's label, restart and map, the bottom bar's panel, and what pops up between.
    void PlayBars(mt::GameObject* inGame) {
        mt::ui::Image* labelPlate = _b.Picture("Level Label", inGame, "panel_label", Play::kLevelLabel);
        _levelLabel._textOfLevel =
            _b.Outlined(_b.Label("Text", &labelPlate->gameObject(), "Level", Play::kLevelLabelText, 54, kWhite));

        // The in-play restart, top right: the same as the failure screen's, without a failure.
        mt::ui::Button* restartInPlay = _b.PushButton("Restart", inGame, "button_restart_small", Play::kRestart);
        _logic->_restartInPlayButton = restartInPlay;
        restartInPlay->onClick.Add(_logic, &UILogic::Btn_RestartInPlay);
        // Beside it, the map: the level's state goes as with restart, and no failure counts.
        _b.PushButton("map", inGame, "button_map_small", Play::kMap)->onClick.Add(_logic, &UILogic::Btn_Map);

        // In play only buttons catch presses: where a tall board reaches under the panel or the
        // label (tablets), its cells still get the finger.
        mt::ui::Image* hintPanel = _b.Picture("Connect Panel", inGame, "panel_hint", Play::kConnectPanel);
        _b.Label("Text", &hintPanel->gameObject(), kConnectWords, Play::kConnectText, 54, kInk)->alignment =
            mt::TextAnchor::MiddleLeft;
        _inGameCopy = _b.CellCopy("In Game Cell");
        _b.Slot(&hintPanel->gameObject(), Play::kConnectSlot, _inGameCopy);
        _hints->_uiInGame = &hintPanel->gameObject();
        _hints->_uiPlaceHolderInGame = _inGameCopy;

        for (const char* sprite : {"praise_great", "praise_awesome", "praise_perfect", "praise_amazing"}) {
            mt::ui::Image* praise = _b.Picture(sprite, inGame, sprite, Play::kPraise);
            praise->color.a = 0;
            _animation->_animationsTexts.emplace_back(&praise->gameObject());
        }
        mt::ui::Image* cross = _b.Picture("Cross", inGame, "cross", Play::kCross);
        cross->color.a = 0;
        _animation->_cross = cross;
        _animation->_crossText =
            _b.Outlined(_b.Label("Cross Text", inGame, "Too far!", Play::kCrossText, 84, {1.0f, 0.36f, 0.42f, 0}));

        // After a failed attempt it slides in (UIAnimation) inside the top bar's room.
        mt::ui::Button* skip = _b.PushButton("Skip", inGame, "button_skip", Play::kSkipWaiting);
        _manager->_skipButton = &skip->gameObject();
        _animation->buttonSkip = skip->rectTransform();
        _logic->_skipButton = skip;
        skip->onClick.Add(_logic, &UILogic::Btn_Skip);
    }

    // Undo and hint either side of the in-game panel. The hint's hand lies over the board like
    // the tutorial's; its words for no hint sit over the bottom bar, the pointer on undo.
    void HelpButtons(mt::GameObject* inGame) {
        mt::ui::Button* undo = _b.PushButton("undo", inGame, "button_undo_small", Play::kUndo);
        undo->onClick.Add(_logic, &UILogic::Btn_Undo);
        _hint->_undoButtons.emplace_back(undo);
        mt::ui::Button* hintButton = _b.PushButton("hint", inGame, "button_hint", Play::kHint);
        hintButton->onClick.Add(_logic, &UILogic::Btn_Hint);
        _hint->_hintButton = hintButton;
        // How many are left, on a badge at the button's top right.
        mt::ui::Image* badge = _b.Picture("Hints Left", &hintButton->gameObject(), "round", Play::kHintsLeftBadge);
        badge->color = kInk;
        _hint->_hintsLeftText = _b.Label("Text", &badge->gameObject(), "3", Play::kHintsLeftText, kSmallestWords, kWhite);
        _hint->_hand = _b.Hand("Hint Hand", _b.Screen("Hint Layer", _root), "hand", {});
        mt::ui::Image* noHint = _b.Picture("No Hint", inGame, "panel_label", Play::kNoHint);
        noHint->preserveAspect = false;
        noHint->gameObject().SetActive(false);
        _hint->_noHintPanel = &noHint->gameObject();
        _hint->_noHintText = _b.Outlined(_b.Label("Text", &noHint->gameObject(), "", Play::kNoHintText, 50, kWhite));
        // The hand's fingertip taps on undo, bobbing.
        mt::ui::Image* pointer = _b.Picture("Undo Pointer", &undo->gameObject(), "hand", Play::kUndoPointer);
        pointer->rectTransform()->pivot = kFingertip;
        pointer->gameObject().SetActive(false);
        _hint->_undoPointer = &pointer->gameObject();
    }

    // Under the skip button: a board no line of merges wins says so, and skip slides in.
    void CannotBeWon(mt::GameObject* inGame) {
        auto* unwinnable = _root->AddComponent<UnwinnableLevel>();
        unwinnable->_hint = _hint;
        unwinnable->_uiAnimation = _animation;
        mt::ui::Image* lost = _b.Picture("Cannot Be Won", inGame, "panel_label", Play::kCannotBeWon);
        lost->preserveAspect = false;
        lost->gameObject().SetActive(false);
        unwinnable->_panel = &lost->gameObject();
        _b.Outlined(_b.Label("Text", &lost->gameObject(), "This level cannot be won", Play::kCannotBeWonText, 50, kWhite));
    }

    // Level completed: a veil, and a card that hides the board behind the face, the banner and
    // the level number. The confetti flies over it all (its own camera). Returns the card's frame.
    mt::GameObject* WonScreen() {
        mt::GameObject* won = _b.Screen("Level Completed", _root);
        won->SetActive(false);
        _manager->UINextLevel = won;
        _b.Dim(won);
        mt::GameObject* wonCard = &_b.Element("Win Frame", won, Won::kFrame)->gameObject();
        _layout->_cards.emplace_back(wonCard->GetComponent<mt::RectTransform>());
        _b.Picture("Win Card", wonCard, "panel_card", Won::kCard)->preserveAspect = false;
        _animation->_happyEmoji = &_b.Picture("Happy Emoji", wonCard, "emoji_happy", Won::kHappyEmoji)->gameObject();
        _animation->_completedTextImage = _b.Picture("Completed", wonCard, "completed_banner", Won::kBanner);
        mt::ui::Text* wonLevel = _b.Outlined(_b.Label("Level Text", wonCard, "Level", Won::kLevelText, 110, kWhite));
        _animation->_levelText = wonLevel;
        _levelLabel._textOfLevelSuccess = wonLevel;
        mt::ui::Button* next = _b.PushButton("Next", wonCard, "button_next", Won::kNext);
        _logic->_nextButton = next;
        next->onClick.Add(_logic, &UILogic::Btn_Next);
        // After a win the map is a tap away too, to play any level again.
        _b.PushButton("map", wonCard, "button_map_small", Won::kMap)->onClick.Add(_logic, &UILogic::Btn_Map);
        // The stars the win earned come in one by one over empty ones on the card (the root keeps
        // the component: the screen is off until the win).
        auto* stars = _root->AddComponent<UIStars>();
        for (size_t i = 0; i < 3; ++i) {
            mt::ui::Image* slot = _b.Picture("Star Slot", wonCard, "star_empty", Won::kStarSlots[i]);
            stars->_stars[i] = &_b.Picture("Star", &slot->gameObject(), "star_full", Won::kStar)->gameObject();
        }
        return wonCard;
    }

    // After the last level: the finale over the win card, the stars of every level on it; Next
    // stays below it and goes on.
    void FinaleScreen(mt::GameObject* wonCard) {
        auto* finale = _root->AddComponent<FinaleCard>();
        finale->_lastLevel = Chapters::kCount * Chapters::kLevelsEach;
        mt::ui::Image* finaleCard = _b.Picture("Finale Card", wonCard, "panel_card", Finale::kCard);
        finaleCard->preserveAspect = false;
        mt::GameObject* fc = &finaleCard->gameObject();
        _b.Picture("Finale Emoji", fc, "emoji_happy", Finale::kEmoji);
        _b.Label("Title", fc, "Every chapter done!", Finale::kTitle, 80, kInk);
        _b.Label("Words", fc, "All the levels are played. Next plays them on; the map has every one.", Finale::kWords, 64,
                 kInk)
            ->wrap = true;
        _b.Picture("Finale Star", fc, "star_full", Finale::kStar);
        finale->_starsText = _b.Label("Stars", fc, "", Finale::kStars, 76, kInk);
        finale->_card = fc;
    }

    // Level failed. No veil: the board stays in sight with the cells that matter marked (the
    // question marks of a group left out, the ring on a dead end). The panel that says why sits
    // where the in-game panel was, in the same words under the heading that the level is lost;
    // the face, restart and skip share the top bar (skip at once: no need to fail twice).
    void FailedScreen(mt::GameObject* playFrame) {
        mt::GameObject* failed = _b.Screen("Level Failed", playFrame);
        failed->SetActive(false);
        _manager->UIGameOver = failed;
        _animation->_sadEmoji = &_b.Picture("Sad Emoji", failed, "emoji_sad", Failed::kSadEmoji)->gameObject();
        _animation->_sadEmojiStays = true;

        mt::ui::Image* collect = _b.Picture("Collect All", failed, "panel_hint", Failed::kCollectAll, true);
        collect->preserveAspect = false;
        collect->gameObject().SetActive(false);
        _b.Label("Title", &collect->gameObject(), kFailedWords, Failed::kCollectTitle, 56, kInk);
        _b.Label("Text", &collect->gameObject(), kConnectWords, Failed::kCollectText, 58, kInk)->alignment =
            mt::TextAnchor::MiddleLeft;
        UIPlaceHolder* collectCopy = _b.CellCopy("Collect All Cell");
        _b.Slot(&collect->gameObject(), Failed::kCollectSlot, collectCopy);
        _hints->_uiCollectAll = &collect->gameObject();
        _hints->_uiPlaceHolderCollect = collectCopy;

        // Both copies show the failing id: the group that merged into a cell with nothing to go on.
        mt::ui::Image* deadEnd = _b.Picture("Dead End", failed, "panel_hint", Failed::kDeadEnd, true);
        deadEnd->preserveAspect = false;
        deadEnd->gameObject().SetActive(false);
        mt::GameObject* panel = &deadEnd->gameObject();
        _b.Label("Title", panel, std::string(kFailedWords) + ": a dead end!", Failed::kDeadEndTitle, 58, kInk);
        UIPlaceHolder* deadFirst = _b.CellCopy("Dead End Cell 1");
        UIPlaceHolder* deadSecond = _b.CellCopy("Dead End Cell 2");
        _b.Slot(panel, Failed::kDeadEndFirstSlot, deadFirst);
        _b.Label("And", panel, "and", Failed::kDeadEndAnd, kSmallestWords, kInk);
        _b.Slot(panel, Failed::kDeadEndSecondSlot, deadSecond);
        mt::ui::Text* deadWords =
            _b.Label("Words", panel, "merged where no 2\ntouches them", Failed::kDeadEndWords, kSmallestWords, kInk);
        deadWords->alignment = mt::TextAnchor::MiddleLeft;
        _hints->_uiDeadEnd = panel;
        _hints->_uiPlaceHolderDeadFirst = deadFirst;
        _hints->_uiPlaceHolderDeadSecond = deadSecond;
        _hints->_uiDeadEndWords = deadWords;
        _manager->UIDeadEnd = panel;

        mt::ui::Button* restart = _b.PushButton("Restart", failed, "button_restart", Failed::kRestart);
        _logic->_restartButton = restart;
        restart->onClick.Add(_logic, &UILogic::Btn_Restart);
        mt::ui::Button* skipNow = _b.PushButton("Skip", failed, "button_skip", Failed::kSkip);
        _logic->_skipOnFailureButton = skipNow;
        skipNow->onClick.Add(_logic, &UILogic::Btn_Skip);
        // Undo beside restart takes the losing merge back and the level back into play.
        mt::ui::Button* undoFailed = _b.PushButton("undo", failed, "button_undo", Failed::kUndo);
        undoFailed->onClick.Add(_logic, &UILogic::Btn_Undo);
        _hint->_undoButtons.emplace_back(undoFailed);
    }

    // The sound and music switches stay on top of every screen, top left.
    void SoundAndMusic() {
        auto* topBar = _b.Object("Top Bar", _root)->AddComponent<mt::RectTransform>();
        topBar->Stretch();
        _layout->_frames.emplace_back(topBar);
        mt::ui::Button* sound = _b.PushButton("Sound", &topBar->gameObject(), "button_sound_on", TopBar::kSound);
        _logic->VolumeBtnImage = sound->gameObject().GetComponent<mt::ui::Image>();
        _logic->VolumeOnSprite = "button_sound_on";
        _logic->VolumeOffSprite = "button_sound_off";
        sound->onClick.Add(_logic, &UILogic::Btn_SoundToggle);
        mt::ui::Button* music = _b.PushButton("Music", &topBar->gameObject(), "button_music_on", TopBar::kMusic);
        _logic->MusicBtnImage = music->gameObject().GetComponent<mt::ui::Image>();
        _logic->MusicOnSprite = "button_music_on";
        _logic->MusicOffSprite = "button_music_off";
        music->onClick.Add(_logic, &UILogic::Btn_MusicToggle);
    }

    // Over everything but the fade: a veil and the card with its sentence and its example, the
    // board's own cells in the level's colours and style.
    void TeachingCardScreen() {
        const CardExample* example = nullptr;
        for (const CardExample& e : CardExamples())
            if (_level.card == e.name) example = &e;
        if (!example) return;
        mt::GameObject* screen = _b.Screen("Teaching Card", _root);
        auto* teaching = screen->AddComponent<TeachingCard>();
        teaching->_name = example->name;
        _b.Cover("Card Veil", screen)->color = InterfaceBuilder::kDim;
        mt::RectTransform* frame = _b.Element("Card Frame", screen, Card::kFrame);
        _layout->_cards.emplace_back(frame);
        mt::GameObject* f = &frame->gameObject();
        _b.Picture("Card Panel", f, "panel_card", Card::kPanel)->preserveAspect = false;
        // Nothing on it takes a press: the touch that puts it away goes on to the board.
        _b.Label("Title", f, example->title, Card::kTitle, 84, kInk)->raycastTarget = false;
        // 14 pixels high on a landscape phone, where the card shrinks.
        mt::ui::Text* sentence = _b.Label("Sentence", f, example->sentence, Card::kSentence, 64, kInk);
        sentence->wrap = true;
        sentence->raycastTarget = false;
        auto at = [](Vector2 p, Vector2 size) { return UIPlace{kCentre, Card::kExampleCentre + p, size}; };
        for (const Vector2& hole : example->holes)
            _b.Picture("Example Gap", f, "round", at(hole, Card::kGap))->color = {0.83f, 0.80f, 0.74f, 1};
        int n = 0;
        for (const auto& [cell, id] : example->cells) {
            UIPlaceHolder* copy = _b.CellCopy("Example Cell " + std::to_string(++n));
            _b.Slot(f, at(cell, kCellSlot), copy);
            teaching->_cells.emplace_back(copy, id);
        }
        for (const Vector2& ring : example->rings) _b.Picture("Example Ring", f, "mark_stuck", at(ring, Card::kRing));
        mt::ui::Image* hand = _b.Picture("Example Hand", f, "hand", Card::kHand);
        hand->rectTransform()->pivot = kFingertip;
        teaching->_hand = hand->rectTransform();
        for (const Vector2& p : example->path) teaching->_path.push_back(Card::kExampleCentre + p);
        _b.Label("Tap", f, "Tap to play", Card::kTap, 64, kInk)->raycastTarget = false;
        teaching->_card = screen;
    }

    Builder _b;
    const LevelData& _level;
    UIShowLevel& _levelLabel;
    mt::GameObject* _root = nullptr;
    InterfaceLayout* _layout = nullptr;
    UIManager* _manager = nullptr;
    UILogic* _logic = nullptr;
    UIAnimation* _animation = nullptr;
    UIManagerCubeText* _hints = nullptr;
    HintManager* _hint = nullptr;
    UIPlaceHolder* _inGameCopy = nullptr;
};

}  // namespace

std::vector<LevelUI::Part> LevelUI::VisibleParts() {
    std::vector<Part> out;
    if (const mt::GameObject* root = mt::GameObject::Find("Interface"); root && root->GetComponent<mt::Canvas>())
        CollectParts(root->transform(), out);
    return out;
}

LevelUI::Built LevelUI::Build(mt::Scene& scene, const LevelData& level, mt::Camera& boardCamera, UIShowLevel& levelLabel) {
    boardCamera.cullingMask &= ~(1 << kLayer);
    return LevelInterface(scene, level, levelLabel).Build();
}
