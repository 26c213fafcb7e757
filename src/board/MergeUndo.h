#pragma once
// Takes back merges, the last first, back to the level's start. Before each press that can start
// a path it keeps the board as it is: the rules' state, and every object under the cells of the
// current id and the next (balls, dice, numbers, pockets, models); a merge that starts makes that
// its undo step. An undo puts it all back as if the merge had never been drawn, also after a
// merge that lost the level, and sends none of the merge's events again; the interface parts
// that a merge or a failure changed listen to Undone and put themselves back.
#include <vector>

#include "board/GameManager.h"
#include "board/ObjectTreeState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class PlaceHolderProperties;

class MergeUndo : public mt::Component {
public:
    static MergeUndo* Instance();

    // Raised after an undo has put the board back.
    mt::Event<> Undone;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A plain value of the scene (a component's counter) that goes back with each undo.
    void Keep(int& value);

    // Called by the rules.
    void TakeBeforePress();
    void MergeStarted();

    // A merge to take back, and the level not won.
    bool CanUndo() const;
    // Takes back the last merge (also one still running); false when there is none.
    bool Undo();

private:
    struct CellValues {
        mt::Ref<PlaceHolderProperties> cell;
        int id = 0;
        bool off = false;
        bool start = false;
        // Which of its model's four scenes played at the press: those go on untouched.
        bool playing[4] = {false, false, false, false};
    };
    struct Step {
        GameManager::RulesState rules;
        ObjectTreeState objects;
        std::vector<CellValues> cells;
        std::vector<int> kept;
    };

    void Reserve();
    static bool Taken(const PlaceHolderProperties& cell, int id);

    // Slot id - 1 holds the step of the merge of id: merges go in id order, so the press of the
    // next merge of that id simply replaces a step that was taken back.
    std::vector<Step> _steps;
    int _count = 0;      // steps that belong to merges
    int _pressed = -1;   // the slot the last press wrote, until its merge starts
    std::vector<int*> _kept;
    std::vector<const mt::Object*> _owned;
};
