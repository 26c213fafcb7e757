/*
 * Keeps the model on each board cell in step with the id the cell holds. Update polls the cells
 * and starts one Change coroutine for a cell whose wanted id differs from the shown one; it
 * shrinks the old model away, then grows the next. Models are kept per cell and id, so an id that
 * returns reuses its model. When an undo is reported, ShowAsTheBoardIs drops the running changes
 * and sets the models at once. Both paths share shownId, the changing flag and the stored alphas
 * of faded materials.
 */
#include "content/LiveModels.h"

#include <utility>

#include "board/MergeUndo.h"
#include "board/PlaceHolderProperties.h"
#include "content/LevelScene.h"
#include "content/ModelFit.h"
#include "models/ModelHolderManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/WaitForCompletion.h"

namespace {

// An off cell counts as id 0, which stands for no model.
int Wanted(const PlaceHolderProperties& cell) { return cell.IsOff() ? 0 : cell.PlaceHolderId(); }

// Materials already at alpha 0 are left out, so a fade and its undoing never touch them.
void CollectRenderers(mt::Transform& t, std::vector<LiveModels::Faded>& out) {
    if (auto* r = t.gameObject().GetComponent<mt::MeshRenderer>())
        for (size_t i = 0; i < r->materialCount(); ++i)
            if (const float a = r->sharedMaterial(i).color.a; a > 0) out.push_back({r, i, a});
    for (mt::Transform* child : t.children()) CollectRenderers(*child, out);
}

// Notes each object's own layer before overwriting it, so that a mixed hierarchy can be put back
// exactly.
void SetLayers(mt::Transform& t, int layer, std::vector<std::pair<mt::Ref<mt::GameObject>, int>>* was) {
    if (was) was->emplace_back(&t.gameObject(), t.gameObject().layer());
    t.gameObject().SetLayer(layer);
    for (mt::Transform* child : t.children()) SetLayers(*child, layer, was);
}

}  // namespace

void LiveModels::Start() {
    // Half the cell spacing: a spacing of 2 gives 1.
    _fullScale = _level.spacing * 0.5f;
    for (Cell& c : _cells) {
        const PlaceHolderProperties* cell = c.cell.Get();
        c.shownId = cell ? Wanted(*cell) : 0;
        // The first holder is filed under the cell's id even if the cell is off, so HolderFor
        // finds it later instead of building a second one.
        if (cell && !c.holders.empty()) c.holders.front().id = cell->PlaceHolderId();
    }
    if (MergeUndo* undo = MergeUndo::Instance()) undo->Undone.Add([this] { ShowAsTheBoardIs(); });
}

void LiveModels::Update() {
    const int highest = _level.HighestId();
    for (size_t i = 0; i < _cells.size(); ++i) {
        Cell& c = _cells[i];
        const PlaceHolderProperties* cell = c.cell.Get();
        if (c.changing || !cell) continue;
        const int want = Wanted(*cell);
        // The last merge wins the level: its cell keeps the model it has.
        if (want == c.shownId || want > highest) continue;
        // Set before the coroutine starts, so later frames leave this cell alone until Change
        // clears it.
        c.changing = true;
        StartCoroutine(Change(i, want));
    }
}

// Looks for a holder with this id first and builds only if there is none; built tells the caller
// which it was. Adding a holder may move the others in memory, so pointers to a Holder taken
// before this call must not be used after it.
ModelHolderManager* LiveModels::HolderFor(Cell& c, int id, bool& built) {
    built = false;
    for (Holder& h : c.holders)
        if (h.id == id) return h.models.Get();
    const std::string model = _level.IdModel(id);
    PlaceHolderProperties* cell = c.cell.Get();
    if (model.empty() || !cell || !gameObject().scene()) return nullptr;
    ModelHolderManager* holder = LevelScene::BuildModelHolder(*gameObject().scene(), cell->gameObject(), _level, model, _reported);
    c.holders.push_back({id, holder});
    built = true;
    return holder;
}

void LiveModels::FadeOut(Holder& holder) {
    ModelHolderManager* models = holder.models.Get();
    if (!models) return;
    // Puts back what an earlier fade changed first; otherwise a half-faded alpha would be
    // collected as the full one.
    Unfade(holder);
    CollectRenderers(models->transform(), holder.faded);
    for (const Faded& f : holder.faded) mt::Tween::Fade(*f.renderer.Get(), 0.0f, kLeaveSeconds, f.slot).SetEase(mt::Ease::InQuad);
}

void LiveModels::Unfade(Holder& holder) {
    for (const Faded& f : holder.faded)
        if (mt::MeshRenderer* r = f.renderer.Get()) {
            // A fade still running would overwrite the alpha restored below.
            mt::Tween::KillAll(*r);
            r->material(f.slot).color.a = f.alpha;
        }
    holder.faded.clear();
}

mt::Routine LiveModels::Change(size_t index, int id) {
    Cell& c = _cells[index];
    Holder* old = nullptr;
    for (Holder& h : c.holders)
        if (h.id == c.shownId) old = &h;
    // Recorded before any wait, so what Update compares against is the id being changed to, not
    // the one leaving.
    c.shownId = id;
    ModelHolderManager* leaving = old ? old->models.Get() : nullptr;
    if (leaving && leaving->gameObject().activeSelf()) {
        // The start scene the merge set off plays out on the old model first.
        while (leaving->IsLastAnimationPlaying() || leaving->IsFirstAnimationPlaying()) co_await mt::NextFrame();
        FadeOut(*old);
        // The fade runs for the same kLeaveSeconds, so waiting for the shrink covers both.
        co_await mt::WaitForCompletion(mt::Tween::Scale(leaving->transform(), 0.0f, kLeaveSeconds).SetEase(mt::Ease::InBack));
        leaving->gameObject().SetActive(false);
    }
    // The cell may have merged on meanwhile.
    PlaceHolderProperties* cell = c.cell.Get();
    // If this change was to 2 and the cell has since become 3, model 2 is not built; once the flag
    // is clear, Update compares 3 with the shown 2.
    if (cell && Wanted(*cell) != id) {
        c.changing = false;
        co_return;
    }
    bool built = false;
    ModelHolderManager* next = id > 0 ? HolderFor(c, id, built) : nullptr;
    if (next && cell) {
        if (built) {
            // The model takes its poses at its full size as it starts: it does so unseen.
            std::vector<std::pair<mt::Ref<mt::GameObject>, int>> layers;
            SetLayers(next->transform(), LevelScene::kUnseenLayer, &layers);
            co_await mt::NextFrame();
            for (auto& [object, layer] : layers)
                if (mt::GameObject* o = object.Get()) o->SetLayer(layer);
        }
        // A reused model may still carry the alphas of its last leaving and would grow unseen
        // without this.
        for (Holder& h : c.holders)
            if (h.models.Get() == next) Unfade(h);
        next->gameObject().SetActive(true);
        const float full = ModelFit::FullScale(*next, _fullScale);
        // Growth starts at a hundredth of full size: 0.01 for a full scale of 1.
        next->transform().SetLocalScale(mt::Vector3(full * 0.01f));
        cell->_modelHolderManager = next;
        co_await mt::WaitForCompletion(mt::Tween::Scale(next->transform(), full, kGrowSeconds).SetEase(mt::Ease::OutBack));
    }
    c.changing = false;
}

void LiveModels::ShowAsTheBoardIs() {
    // Stopped coroutines never reach the line that clears their changing flag, so the loop clears
    // it for each cell.
    StopAllCoroutines();
    const int highest = _level.HighestId();
    for (Cell& c : _cells) {
        c.changing = false;
        PlaceHolderProperties* cell = c.cell.Get();
        if (!cell) continue;
        const int want = Wanted(*cell);
        if (want > highest) continue;
        bool built = false;
        // Called before the loop over the holders, as it may add one to that list.
        ModelHolderManager* show = want > 0 ? HolderFor(c, want, built) : nullptr;
        for (Holder& h : c.holders) {
            ModelHolderManager* models = h.models.Get();
            if (!models) continue;
            // A model that has left is put away shrunk and faded, as its leaving ends.
            mt::Tween::KillAll(models->transform());
            if (models == show) Unfade(h);
            models->transform().SetLocalScale(mt::Vector3(models == show ? ModelFit::FullScale(*models, _fullScale) : 0.0f));
            models->gameObject().SetActive(models == show);
        }
        if (show) cell->_modelHolderManager = show;
        // Matches what Update will compute, so it starts no animated change for a cell just set.
        c.shownId = want;
    }
}
