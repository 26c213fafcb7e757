#include "app/SimRecords.h"

#include <cmath>

#include "board/PlaceHolderProperties.h"
#include "content/BoardCell.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/ParticleSystem.h"

using nlohmann::json;
using Record = SimRecord;

void EventLog::Write(const Record& record) {
    Record line = {{"t", std::round(mt::Engine::Get().time() * 10000.0) / 10000.0}};
    for (const auto& [key, value] : record.items()) line[key] = value;
    _out << line.dump() << '\n';
}

bool AnalyticsRecords::Append(std::string_view record, std::string& error) {
    const json r = json::parse(record, nullptr, false);
    if (r.is_object() && r.value("event", "") == "progression")
        _log.Write({{"type", "analytics"}, {"status", r.value("status", "")}, {"id", r.value("id", "")}});
    return _outbox->Append(record, error);
}

PrefsRecords::PrefsRecords(EventLog& log, std::unique_ptr<mt::PreferencesBackend> store)
    : _log(log), _store(std::move(store)) {
    const mt::StoredText t = _store->Read();
    if (t.state == mt::StoredText::State::Present) _text = t.text;
}

bool PrefsRecords::Write(std::string_view text, std::string& error) {
    if (!_store->Write(text, error)) return false;
    const json now = json::parse(text, nullptr, false);
    const json before = json::parse(_text.empty() ? "{}" : _text, nullptr, false);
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

Record Vec(const mt::Vector3& v) {
    auto r = [](float f) { return std::round(static_cast<double>(f) * 1000.0) / 1000.0; };
    return Record::array({r(v.x), r(v.y), r(v.z)});
}

// Every node under the model's own object, depth first as the prefab lists them.
void Nodes(const mt::Transform& t, const std::string& path, Record& out) {
    Record node = {{"path", path},
                   {"active", t.gameObject().activeSelf()},
                   {"position", Vec(t.position())},
                   {"rotation", Vec(t.eulerAngles())},
                   {"scale", Vec(t.localScale())}};
    if (const auto* p = t.gameObject().GetComponent<mt::ParticleSystem>()) node["particle"] = p->isPlaying();
    out.push_back(node);
    for (const mt::Transform* child : t.children())
        Nodes(*child, path.empty() ? child->gameObject().name() : path + "/" + child->gameObject().name(), out);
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
        if (!model) continue;
        Record nodes = Record::array();
        Nodes(model->transform(), "", nodes);
        cells.push_back({{"cell", {place->row, place->col}},
                         {"model", std::string(model->ModelClassName())},
                         {"playing",
                          {{"touch", model->SequenceMouseDown().IsPlaying()},
                           {"rewind", model->SequenceMouseDownRewind().IsPlaying()},
                           {"first", model->SequenceStartFirst().IsPlaying()},
                           {"last", model->SequenceStartLast().IsPlaying()}}},
                         {"nodes", nodes}});
    }
    return {{"type", "models"}, {"cells", cells}};
}
