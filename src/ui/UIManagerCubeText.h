#pragma once
#include <string>
// The hint panels: the in-game panel pulses until a right cell is touched; a failure shows the
// collect-all panel (group left incomplete) or the dead-end panel, each with copies of the
// failing id's cell.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class UIPlaceHolder;
namespace mt::ui {
class Text;
}

class UIManagerCubeText : public mt::Component {
public:
    // Scene settings.
    mt::Ref<mt::GameObject> _uiCollectAll;
    mt::Ref<UIPlaceHolder> _uiPlaceHolderCollect;
    mt::Ref<mt::GameObject> _uiDeadEnd;
    mt::Ref<UIPlaceHolder> _uiPlaceHolderDeadFirst;
    mt::Ref<UIPlaceHolder> _uiPlaceHolderDeadSecond;
    // The dead end's words, which name the number that had to touch the merged cell.
    mt::Ref<mt::ui::Text> _uiDeadEndWords;
    mt::Ref<mt::GameObject> _uiInGame;
    mt::Ref<UIPlaceHolder> _uiPlaceHolderInGame;  // held for the scene; the board keeps it on the current id

    void Start() override;

private:
    void DisplayUIGameOver(bool isDeadEnd, int id);
    static std::string DeadEndWords(int id);
    void DisplayUINextLevel();
    void StopAnimation();
    void AnimateInGame();
    void BackToPlay();
};
