#include "board/MergeUndo.h"

#include <algorithm>
#include <array>

#include "board/GridManager.h"
#include "board/PlaceHolderProperties.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
mt::Ref<MergeUndo> s_instance;

ModelAnimationBase* ModelOf(const PlaceHolderProperties& cell) {
    ModelHolderManager* holder = cell._modelHolderManager.Get();
    return holder ? holder->_modelAnimationBase.Get() : nullptr;
}

// The model's four scenes: the touch reaction, its rewind, the first and the last start.
std::array<mt::Sequence, 4> ScenesOf(const ModelAnimationBase& model) {
    return {model.SequenceMouseDown(), model.SequenceMouseDownRewind(), model.SequenceStartFirst(),
            model.SequenceStartLast()};
}
}  // namespace

MergeUndo* MergeUndo::Instance() { return s_instance.Get(); }

void MergeUndo::Awake() { s_instance = this; }

void MergeUndo::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void MergeUndo::Start() { Reserve(); }

void MergeUndo::Keep(int& value) { _kept.push_back(&value); }

bool MergeUndo::Taken(const PlaceHolderProperties& cell, int id) {
    return !cell.IsOff() && (cell.PlaceHolderId() == id || cell.PlaceHolderId() == id + 1);
}

// Room for every step, so that keeping the board at a press allocates nothing: the step of id k
// holds the cells of ids k and k + 1 and the cell the merge before ended on. The scene's cells
// are all there before the first frame (the board registers them only as they start).
void MergeUndo::Reserve() {
    std::vector<const PlaceHolderProperties*> cells;
    int highest = 0;
    const mt::Scene* scene = gameObject().scene();
    for (size_t i = 0; scene && i < scene->objectCount(); ++i)
        if (const auto* cell = scene->object(i)->GetComponent<PlaceHolderProperties>(); cell && !cell->IsOff()) {
            cells.push_back(cell);
            highest = std::max(highest, cell->PlaceHolderId());
        }
    struct Size {
        size_t objects = 0, components = 0, values = 0, cells = 0;
    };
    std::vector<Size> perId(static_cast<size_t>(highest) + 2);
    Size largestCell;
    for (const PlaceHolderProperties* cell : cells) {
        const int id = cell->PlaceHolderId();
        if (id < 1) continue;
        Size one;
        ObjectTreeState::Measure(cell->gameObject(), one.objects, one.components, one.values);
        Size& group = perId[static_cast<size_t>(id)];
        group.objects += one.objects;
        group.components += one.components;
        group.values += one.values;
        ++group.cells;
        largestCell.objects = std::max(largestCell.objects, one.objects);
        largestCell.components = std::max(largestCell.components, one.components);
        largestCell.values = std::max(largestCell.values, one.values);
    }
    if (_steps.size() < static_cast<size_t>(highest)) _steps.resize(static_cast<size_t>(highest));
    for (int id = 1; id <= highest; ++id) {
        const Size& a = perId[static_cast<size_t>(id)];
        const Size& b = perId[static_cast<size_t>(id) + 1];
        Step& step = _steps[static_cast<size_t>(id) - 1];
        step.objects.Reserve(a.objects + b.objects + largestCell.objects, a.components + b.components + largestCell.components,
                             a.values + b.values + largestCell.values);
        step.cells.reserve(a.cells + b.cells + 1);
        step.kept.reserve(_kept.size());
    }
}

void MergeUndo::TakeBeforePress() {
    const GameManager* game = GameManager::Instance();
    const GridManager* grid = GridManager::Instance();
    if (!game || !grid) return;
    const int id = game->CurrentId();
    // Steps below the current id belong to merges already made.
    if (id < 1 || id - 1 < _count) return;
    if (_steps.size() < static_cast<size_t>(id)) _steps.resize(static_cast<size_t>(id));
    Step& step = _steps[static_cast<size_t>(id) - 1];
    step.rules = game->SaveRules();
    step.objects.Clear();
    step.cells.clear();
    for (PlaceHolderProperties* cell : grid->AllPlaceHolders()) {
        if (!Taken(*cell, id)) continue;
        step.objects.Capture(cell->gameObject());
        CellValues& v = step.cells.emplace_back();
        v.cell = cell;
        v.id = cell->_placeHolderId;
        v.off = cell->isOff;
        v.start = cell->_isStart;
        if (const ModelAnimationBase* model = ModelOf(*cell)) {
            const std::array<mt::Sequence, 4> scenes = ScenesOf(*model);
            for (size_t i = 0; i < scenes.size(); ++i) v.playing[i] = scenes[i].IsPlaying();
        }
    }
    step.kept.clear();
    for (const int* value : _kept) step.kept.push_back(*value);
    _pressed = id - 1;
}

void MergeUndo::MergeStarted() {
    // A merge whose board was not kept breaks the chain: the older steps would put back a board
    // that skips it.
    _count = _pressed == _count ? _count + 1 : 0;
    _pressed = -1;
}

bool MergeUndo::CanUndo() const {
    const GameManager* game = GameManager::Instance();
    return _count > 0 && game && !game->IsWon();
}

bool MergeUndo::Undo() {
    if (!CanUndo()) return false;
    GameManager* game = GameManager::Instance();
    game->WithdrawLine();
    const Step& step = _steps[static_cast<size_t>(--_count)];
    _pressed = -1;
    // The merge's routine stops before the objects it moves are put back.
    game->RestoreRules(step.rules);
    // A scene started since the press stops where it is (the objects go back below); one that
    // was already playing then goes on, and keeps what it animates.
    _owned.clear();
    for (const CellValues& v : step.cells) {
        const PlaceHolderProperties* cell = v.cell.Get();
        const ModelAnimationBase* model = cell ? ModelOf(*cell) : nullptr;
        if (!model) continue;
        std::array<mt::Sequence, 4> scenes = ScenesOf(*model);
        for (size_t i = 0; i < scenes.size(); ++i) {
            if (v.playing[i])
                scenes[i].Targets(_owned);
            else if (scenes[i].IsPlaying())
                scenes[i].Pause();
        }
    }
    step.objects.Restore(_owned);
    for (const CellValues& v : step.cells) {
        PlaceHolderProperties* cell = v.cell.Get();
        if (!cell) continue;
        cell->_placeHolderId = v.id;
        cell->isOff = v.off;
        cell->_isStart = v.start;
    }
    for (size_t i = 0; i < _kept.size() && i < step.kept.size(); ++i) *_kept[i] = step.kept[i];
    if (GridManager* grid = GridManager::Instance()) grid->ShowCurrentIdAgain(step.rules.currentId);
    if (Undone.HasSubscribers()) Undone();
    return true;
}
