#pragma once
// The tutorial hands of a level: every hand goes away while the player acts, and after each
// merge the next hand shows, with its own hands for wrong moves.
#include <vector>

#include "board/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class HandAnimationManager : public mt::Component {
public:
    // Scene settings.
    bool isOnlyOneHand = false;
    std::vector<mt::Ref<mt::GameObject>> _hands;  // in the order of the merges they prompt
    mt::Ref<mt::GameObject> _wrongHand;
    mt::Ref<mt::GameObject> _wrongHand1;
    // Words that go with the first hand (the level's goal); they come and go with it.
    mt::Ref<mt::GameObject> _firstHandWords;

    void Start() override;

    int index = 1;  // hand to show after the next correct merge

    // The hand showing: one of _hands by index, kWrongHand, kWrongHand1 or kNoHand.
    static constexpr int kNoHand = -1, kWrongHand = -2, kWrongHand1 = -3;
    // Every hand goes, as when the player touches a right cell (the hint's hand takes over).
    void HideHands() { SetActiveHands(); }

private:
    void SuccessfulMergeOccured(bool isWrong, PlaceHolderArray placeHolders);
    void SetActiveHands();
    void SetActiveHands(bool isDeadEnd, int id);
    void Show(int hand);
    void ShowAfterUndo();

    int _shown = kNoHand;
};
