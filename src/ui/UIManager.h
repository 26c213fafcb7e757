#pragma once
// Switches the three screens of a level (in game, level completed, level failed) on the rules'
// events, starts the feedback that goes with each, and slides the skip button in when the
// previous attempt at this level failed.
#include "board/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class UIAnimation;

class UIManager : public mt::Component {
public:
    float timeForSkipBtnToPop = 0.2f;

    // Scene settings.
    mt::Ref<UIAnimation> _uiAnimation;
    mt::Ref<mt::GameObject> UIGameOver;
    mt::Ref<mt::GameObject> UINextLevel;
    mt::Ref<mt::GameObject> UIInGame;
    mt::Ref<mt::GameObject> UIDeadEnd;    // held for the scene; the hint panels switch it
    mt::Ref<mt::GameObject> _skipButton;  // held for the scene; moved through _uiAnimation

    void Start() override;

private:
    void DisplayUINextLevel();
    void DisplayUIGameOver(bool isDeadEnd, int id);
    void DisplayCross();
    void BackToPlay();
    void DisplayTextAnimations(bool isWrong, PlaceHolderArray _placeHolders);
    mt::Routine WaitUntilSkipButtonCanBeShown();
    static void SetActive(const mt::Ref<mt::GameObject>& object, bool active);
};
