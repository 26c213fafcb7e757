#include "ui/UIManagerCubeText.h"

#include "board/GameManager.h"
#include "board/GridManager.h"
#include "board/MergeUndo.h"
#include "board/PlaceHolderManager.h"
#include "board/PlaceHolderProperties.h"
#include "platform/ui/Text.h"
#include "platform/tween/Tween.h"
#include "board/UIPlaceHolder.h"

namespace {

void SetActive(const mt::Ref<mt::GameObject>& object, bool active) {
    if (mt::GameObject* o = object.Get()) o->SetActive(active);
}

void ShowId(const mt::Ref<UIPlaceHolder>& copy, int id) {
    if (UIPlaceHolder* c = copy.Get()) c->SetPlaceHolderId(id);
}

}  // namespace

void UIManagerCubeText::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->LevelFailed.Add(this, &UIManagerCubeText::DisplayUIGameOver);
        game->SuccessfullyLevelFinished.Add([this] { DisplayUINextLevel(); });
        game->RightPlaceHolderTouched.Add([this] { StopAnimation(); });
        game->NextIdUpdated.Add([this] { AnimateInGame(); });
    }
    if (MergeUndo* undo = MergeUndo::Instance()) undo->Undone.Add([this] { BackToPlay(); });
    AnimateInGame();
}

// After an undo the failure panels go and the in-game panel pulses again from its size.
void UIManagerCubeText::BackToPlay() {
    SetActive(_uiCollectAll, false);
    SetActive(_uiDeadEnd, false);
    SetActive(_uiInGame, true);
    mt::GameObject* panel = _uiInGame.Get();
    if (!panel) return;
    mt::Tween::KillAll(panel->transform());
    panel->transform().SetLocalScale(mt::Vector3(1));
    AnimateInGame();
}

void UIManagerCubeText::DisplayUIGameOver(bool isDeadEnd, int id) {
    SetActive(_uiInGame, false);
    if (isDeadEnd) {
        SetActive(_uiDeadEnd, true);
        ShowId(_uiPlaceHolderDeadFirst, id);
        ShowId(_uiPlaceHolderDeadSecond, id);
        if (mt::ui::Text* words = _uiDeadEndWords.Get()) words->text = DeadEndWords(id);
        return;
    }
    SetActive(_uiCollectAll, true);
    ShowId(_uiPlaceHolderCollect, id);
}

// "merged where no 2 touches them": the number the merged cell needed beside it, as the board
// shows it. A dead end that fails at once names the merged id; one that played on names the
// current id, which the merged cell took.
std::string UIManagerCubeText::DeadEndWords(int id) {
    const GameManager* game = GameManager::Instance();
    const int missing = game && !game->isInstantGameOver ? id : id + 1;
    const PlaceHolderManager* style = PlaceHolderManager::Instance();
    const GridManager* grid = GridManager::Instance();
    const bool large = style && grid && style->GetTextType() == TextType::Large;
    const int shown = large ? grid->GetMultiplyIdFromPlaceHoldersGroupInformations(missing) : missing;
    return "merged where no " + PlaceHolderProperties::FormatNumber(shown) + "\ntouches them";
}

void UIManagerCubeText::DisplayUINextLevel() { SetActive(_uiInGame, false); }

// Settles the panel at its size from wherever the pulse had it, without a jump.
void UIManagerCubeText::StopAnimation() {
    mt::GameObject* panel = _uiInGame.Get();
    if (!panel) return;
    // The pulse is killed first, as it would otherwise go on writing the same scale as the
    // settling tween.
    mt::Tween::KillAll(panel->transform());
    mt::Tween::Scale(panel->transform(), 1.0f, 0.25f);
}

void UIManagerCubeText::AnimateInGame() {
    mt::GameObject* panel = _uiInGame.Get();
    if (!panel) return;
    // With Yoyo an even loop count ends at the starting scale; 9000 legs of half a second last 75
    // minutes.
    mt::Tween::Scale(panel->transform(), 1.2f, 0.5f).SetLoops(9000, mt::LoopType::Yoyo);
}
