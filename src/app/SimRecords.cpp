/*
 * Builds the JSON records of a run. EventLog stamps each record with the game time and writes it
 * as one line; two wrappers stand between the game and its outbox and preference store, log what
 * passes through and hand it on. The rest reads the game's state: ModelsRecord goes from the
 * scene's cells to their models and walks the nodes of each, and ProgressRecord gathers the stored
 * progress. Measured values are rounded on the way out, which keeps most float noise out of the
 * log.
 */
#include "app/SimRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "board/PlaceHolderProperties.h"
#include "content/BoardCell.h"
#include "models/ModelNodes.h"
#include "level/DailyProgress.h"
#include "level/EndlessProgress.h"
#include "level/PlayerProgress.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

using nlohmann::json;
using Record = SimRecord;

// Needs a running engine for the clock. The time goes to four places, so one frame of 1/60 s gives
// 0.0167. ordered_json keeps insertion order, which puts "t" first; a record with its own "t"
// would replace the stamp.
void EventLog::Write(const Record& record) {
    Record line = {{"t", std::round(mt::Engine::Get().time() * 10000.0) / 10000.0}};
    for (const auto& [key, value] : record.items()) line[key] = value;
    _out << line.dump() << '\n';
}

// Parsing is for the log alone: with exceptions off, text that is not JSON gives a value that is
// no object, event stays empty and nothing is logged. The wrapped outbox gets the record unchanged
// either way, and its result is the one returned.
bool AnalyticsRecords::Append(std::string_view record, std::string& error) {
    const json r = json::parse(record, nullptr, false);
    const std::string event = r.is_object() ? r.value("event", "") : "";
    if (event == "progression")
        _log.Write({{"type", "analytics"}, {"status", r.value("status", "")}, {"id", r.value("id", "")}});
    if (event == "hint" || event == "undo") {
        Record line = {{"type", "analytics"}, {"event", event}, {"id", r.value("id", "")}};
        if (r.contains("answer")) line["answer"] = r["answer"];
        _log.Write(line);
    }
    return _outbox->Append(record, error);
}

PrefsRecords::PrefsRecords(EventLog& log, std::unique_ptr<mt::PreferencesBackend> store)
    : _log(log), _store(std::move(store)) {
    // What is already stored counts as last saved, so the first save reports just the differences
    // from it.
    const mt::StoredText t = _store->Read();
    if (t.state == mt::StoredText::State::Present) _text = t.text;
}

bool PrefsRecords::Write(std::string_view text, std::string& error) {
    // The store comes first: a refused save logs nothing and leaves _text as it was, so the next
    // save is still compared with what was last kept.
    if (!_store->Write(text, error)) return false;
    const json now = json::parse(text, nullptr, false);
    const json before = json::parse(_text.empty() ? "{}" : _text, nullptr, false);
    // With {"a":1} saved before, {"a":1,"b":2} logs b alone. Old text that is no object makes each
    // key count as changed; a key that has gone is not reported.
    if (now.is_object())
        for (const auto& [key, value] : now.items())
            if (!before.is_object() || !before.contains(key) || before[key] != value)
                _log.Write({{"type", "prefs"}, {"key", key}, {"value", value}});
    _text = std::string(text);
    return true;
}

Record PathJson(PlaceHolderArray path) {
    Record out = Record::array();
    for (const PlaceHolderProperties* p : path) {
        int r = -1, c = -1;
        BoardCell::PlaceOf(p, r, c);
        out.push_back({r, c});
    }
    return out;
}

namespace {

// To three places, and never "-0".
double Round(float f) { return std::round(static_cast<double>(f) * 1000.0) / 1000.0 + 0.0; }

Record Vec(const mt::Vector3& v) { return Record::array({Round(v.x), Round(v.y), Round(v.z)}); }

std::string Hex(const mt::Color& c) {
    char text[10];
    // Clamped first, so a colour brighter than 1 still fits two digits: 0.5 gives 127.5, rounded
    // to 128, "80".
    auto byte = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

Record Range(const mt::FloatRange& r) {
    // The ends are compared before rounding, so two close ones can still give a pair of equal
    // numbers.
    return r.min == r.max ? Record(Round(r.min)) : Record::array({Round(r.min), Round(r.max)});
}

// A node's name among its siblings: "#1", "#2" ... when several share it, in their order.
std::string UniqueName(const mt::Transform& t) {
    const std::string& name = t.gameObject().name();
    const mt::Transform* parent = t.parent();
    if (!parent) return name;
    // The count runs over all siblings before the name is settled, since a later twin decides
    // whether the first needs a number: Leaf, Stem, Leaf become Leaf#1, Stem, Leaf#2.
    int same = 0, index = 0;
    for (const mt::Transform* child : parent->children()) {
        if (child->gameObject().name() != name) continue;
        ++same;
        if (child == &t) index = same;
    }
    return same > 1 ? name + "#" + std::to_string(index) : name;
}

// Where a node hangs, seen from the model: under its own object ("Lid/Knob"), beside it under
// the holder ("../Planks"), or anywhere else in the scene ("/Board/Planks").
std::string PathOf(const mt::Transform& t, const mt::Transform& model, const mt::Transform* holder) {
    std::string path;
    for (const mt::Transform* at = &t; at; at = at->parent()) {
        // The model itself gives an empty path, as nothing has been added yet; a null holder
        // matches no node, so the climb then goes on to the root.
        if (at == &model) return path;
        if (at == holder) return "../" + path;
        path = path.empty() ? UniqueName(*at) : UniqueName(*at) + "/" + path;
    }
    return "/" + path;
}

// Keys for blend shapes, colour, particles and collider appear just on nodes that have the
// component, so a reader must allow for their absence.
Record NodeRecord(const mt::Transform& t, const std::string& path) {
    const mt::GameObject& o = t.gameObject();
    Record node = {{"path", path},
                   {"active", o.activeSelf()},
                   {"position", Vec(t.position())},
                   {"rotation", Vec(t.eulerAngles())},
                   {"scale", Vec(t.localScale())},
                   {"local", {{"position", Vec(t.localPosition())},
                              {"rotation", Vec(t.localEulerAngles())},
                              {"scale", Vec(t.localScale())}}}};
    if (const auto* skinned = o.GetComponent<mt::SkinnedMeshRenderer>()) {
        Record weights = Record::array();
        for (const float w : skinned->blendShapeWeights()) weights.push_back(Round(w));
        node["blend"] = weights;
    }
    if (const auto* mesh = o.GetComponent<mt::MeshRenderer>(); mesh && mesh->materialCount() > 0)
        node["color"] = Hex(mesh->sharedMaterial().color);
    if (const auto* p = o.GetComponent<mt::ParticleSystem>()) {
        node["particle"] = p->isPlaying();
        node["rate"] = Round(p->rateOverTime);
        node["lifetime"] = Range(p->startLifetime);
    }
    if (const auto* c = o.GetComponent<mt::Collider>()) node["collider"] = c->enabled();
    return node;
}

// A node and everything under it, depth first in the children's order, each listed once.
void Walk(const mt::Transform& t, const mt::Transform& model, const mt::Transform* holder, Record& out,
          std::unordered_set<const mt::Transform*>& listed) {
    // A prefab part that still hangs under the model was met in the model's own walk; the second
    // visit stops here, children included.
    if (!listed.insert(&t).second) return;
    out.push_back(NodeRecord(t, PathOf(t, model, holder)));
    for (const mt::Transform* child : t.children()) Walk(*child, model, holder, out, listed);
}

// Every node the model owns: its own object's tree, then the parts of its prefab that hang
// elsewhere now, with whatever hangs under them.
Record Nodes(const ModelAnimationBase& model) {
    Record out = Record::array();
    std::unordered_set<const mt::Transform*> listed;
    const mt::Transform* holder = model.transform().parent();
    Walk(model.transform(), model.transform(), holder, out, listed);
    if (const auto* own = model.gameObject().GetComponent<ModelNodes>())
        for (const mt::Ref<mt::GameObject>& node : own->nodes)
            if (const mt::GameObject* o = node.Get()) Walk(o->transform(), model.transform(), holder, out, listed);
    return out;
}

}  // namespace

Record ModelsRecord() {
    Record cells = Record::array();
    const mt::Scene& scene = mt::SceneManager::Get().GetActiveScene();
    for (size_t i = 0; i < scene.objectCount(); ++i) {
        const BoardCell* place = scene.object(i)->GetComponent<BoardCell>();
        const PlaceHolderProperties* cell = place ? place->placeHolder() : nullptr;
        const ModelHolderManager* holder = cell ? cell->_modelHolderManager.Get() : nullptr;
        const ModelAnimationBase* model = holder ? holder->_modelAnimationBase.Get() : nullptr;
        // Any missing link in the chain from cell to model, such as an empty cell, leaves the
        // object out; the cells come in the scene's object order, not sorted by row.
        if (!model) continue;
        cells.push_back({{"cell", {place->row, place->col}},
                         {"model", std::string(model->ModelClassName())},
                         {"playing",
                          {{"touch", model->SequenceMouseDown().IsPlaying()},
                           {"rewind", model->SequenceMouseDownRewind().IsPlaying()},
                           {"first", model->SequenceStartFirst().IsPlaying()},
                           {"last", model->SequenceStartLast().IsPlaying()}}},
                         {"nodes", Nodes(*model)}});
    }
    return {{"type", "models"}, {"cells", cells}};
}

Record ProgressRecord() {
    Record stars = Record::object();
    for (const auto& [level, count] : PlayerProgress::AllStars()) stars[std::to_string(level)] = count;
    const EndlessState endless = EndlessProgress::Load();
    return {{"type", "progress"},
            {"level", PlayerProgress::StoredLevel()},
            {"furthest", PlayerProgress::Furthest()},
            {"stars", stars},
            {"daily",
             {{"today", DailyProgress::Today().Text()},
              {"won", DailyProgress::Won()},
              {"streak", DailyProgress::Streak()},
              {"best", DailyProgress::BestStreak()}}},
            {"endless", {{"number", endless.number}, {"rating", std::round(endless.rating * 10000.0) / 10000.0}}}};
}
