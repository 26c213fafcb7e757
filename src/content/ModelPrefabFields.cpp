/*
 * Reads the class components of a prefab, the model and its helpers, and checks their fields
 * against the class's field table. ReadComponent finds the class, passes each field of the file to
 * ReadField, and then checks what concerns the fields together: required ones and lists that go in
 * step. ReadField turns a value into a FieldSetting by its kind, and NodeRef turns node paths into
 * indices. The nodes must all have been read before this runs, since paths are looked up among
 * them. The first problem found ends the reading.
 */
#include "content/ModelPrefabReader.h"

#include <nlohmann/json.hpp>

#include "models/catalogue/ModelClasses.h"
#include "platform/core/CappedJson.h"
#include "platform/tween/Ease.h"

using mt::CappedJson;
using nlohmann::json;

// `node` is the index of the node that receives a helper; for the model it is not used, as the
// model's description is kept apart from the nodes. The result is stored only at the end, after
// every check has passed.
bool ModelPrefab::Reader::ReadComponent(const json& c, const std::string& at, int node, bool isModel) {
    if (!c.is_object()) return Fail(at, "must be {\"class\": name, \"fields\": {...}}");
    if (!Keys(c, at, {"class", "fields", "comment"})) return false;
    if (!c.contains("class") || !c["class"].is_string()) return Fail(Join(at, "class"), "must name a class");
    const std::string name = c["class"].get<std::string>();
    const ModelClass* cls = ModelClasses::Find(name);
    if (!cls) return Fail(Join(at, "class"), "unknown class " + CappedJson::Quote(name));
    if (isModel && !cls->isModel) return Fail(Join(at, "class"), CappedJson::Quote(name) + " is not a model class; put it in a node's components");
    if (!isModel && cls->isModel) return Fail(Join(at, "class"), CappedJson::Quote(name) + " is a model class; it belongs in \"model\"");
    ComponentDesc d;
    d.cls = cls;
    const json empty = json::object();
    // `empty` is a named object so that both branches are lvalues: `fields` then refers to the
    // document's own data without a copy, and a component without fields still goes through the
    // checks below.
    const json& fields = c.contains("fields") ? c["fields"] : empty;
    const std::string fat = Join(at, "fields");
    if (!fields.is_object()) return Fail(fat, "must map field names to values");
    // The JSON library keeps object keys sorted, so settings are stored, and later applied, in
    // alphabetical order of field name and not in the order of the file.
    for (const auto& [key, value] : fields.items()) {
        // The setting keeps a pointer to this table entry, as the description does to its class,
        // so the class tables must outlive the prefab.
        const ModelField* field = cls->Field(key);
        if (!field) return Fail(fat + "." + CappedJson::Key(key), "unknown field of " + name);
        FieldSetting s;
        s.field = field;
        if (!ReadField(*field, value, fat + "." + key, s)) return false;
        d.settings.push_back(std::move(s));
    }
    for (const ModelField& f : cls->fields())
        if (f.required && !fields.contains(f.name)) return Fail(fat + "." + f.name, "missing (" + name + " needs it)");
    // Lists read in step with another: each needs an entry for every entry of that one.
    for (const ModelField& f : cls->fields()) {
        if (f.atLeastAs.empty()) continue;
        // A list that is absent or not an array counts as 0 entries. With 2 entries here against 3
        // in the other list the file is refused; 4 against 3 passes, and so does 0 against 0.
        const size_t have = fields.contains(f.name) && fields[f.name].is_array() ? fields[f.name].size() : 0;
        const size_t need = fields.contains(f.atLeastAs) && fields[f.atLeastAs].is_array() ? fields[f.atLeastAs].size() : 0;
        if (have < need)
            return Fail(fat + "." + f.name, "has " + std::to_string(have) + " entries; it needs one for each of the " +
                                                std::to_string(need) + " of " + f.atLeastAs);
    }
    if (isModel) {
        _out._model = std::move(d);
        _out._className = name;
    } else {
        _out._nodes[static_cast<size_t>(node)].components.push_back(std::move(d));
    }
    return true;
}

// Finding the node is enough for a plain reference. The other kinds also demand what Instantiate
// will look up on that node: a mesh with a blend shape, an effect or a body.
bool ModelPrefab::Reader::NodeRef(const json& v, const std::string& field, ModelFieldKind kind, int& out) {
    if (!v.is_string()) return Fail(field, "must be a node path");
    const std::string path = v.get<std::string>();
    out = _out.NodeAt(path);
    if (out < 0) return Fail(field, "names no node " + CappedJson::Quote(path));
    const Node& n = _out._nodes[static_cast<size_t>(out)];
    if (kind == ModelFieldKind::SkinnedMesh && !(n.mesh && n.mesh->mesh->blendShapeCount() > 0))
        return Fail(field, "names node " + CappedJson::Quote(path) + ", which has no mesh with a blend shape");
    if ((kind == ModelFieldKind::Particle || kind == ModelFieldKind::ParticleList) && !n.particle)
        return Fail(field, "names node " + CappedJson::Quote(path) + ", which has no particle effect");
    if (kind == ModelFieldKind::BodyList && !n.bodyMass)
        return Fail(field, "names node " + CappedJson::Quote(path) + ", which has no body");
    return true;
}

// Fills only the member of `s` that belongs to the field's kind; the others keep their defaults.
// The numeric kinds take their limits from the table entry.
bool ModelPrefab::Reader::ReadField(const ModelField& f, const json& v, const std::string& at, FieldSetting& s) {
    switch (f.kind) {
        case ModelFieldKind::Float: return Number(v, at, f.min, f.max, s.f);
        case ModelFieldKind::Int: return Integer(v, at, static_cast<int>(f.min), static_cast<int>(f.max), s.i);
        case ModelFieldKind::Bool: return Bool(v, at, s.b);
        case ModelFieldKind::Vector3: return Vec3(v, at, f.min, f.max, s.v);
        case ModelFieldKind::Ease: {
            if (!v.is_string()) return Fail(at, "must name an ease (\"Linear\", \"OutBounce\", ...)");
            const auto e = mt::EaseFromName(v.get<std::string>());
            if (!e) return Fail(at, "unknown ease " + CappedJson::Quote(v.get<std::string>()));
            s.ease = *e;
            return true;
        }
        case ModelFieldKind::Color: return ColorValue(v, at, s.color);
        case ModelFieldKind::NodeList:
        case ModelFieldKind::ParticleList:
        case ModelFieldKind::BodyList: {
            if (!v.is_array()) return Fail(at, "must be an array of node paths");
            if (static_cast<int>(v.size()) < f.minCount)
                return Fail(at, "has " + std::to_string(v.size()) + " entries; it needs at least " + std::to_string(f.minCount));
            if (v.size() > 64) return Fail(at, "may have at most 64 entries");
            for (size_t i = 0; i < v.size(); ++i) {
                int n = -1;
                // Each entry is checked as strictly as a single reference: effect and body lists
                // keep their kind, so NodeRef asks every node for one. Order is kept, and a node
                // may be named twice.
                const ModelFieldKind each = f.kind == ModelFieldKind::NodeList ? ModelFieldKind::Node : f.kind;
                if (!NodeRef(v[i], at + "[" + std::to_string(i) + "]", each, n)) return false;
                s.nodes.push_back(n);
            }
            return true;
        }
        case ModelFieldKind::Node:
        case ModelFieldKind::SkinnedMesh:
        case ModelFieldKind::Particle: {
            // Stored as a list of one, so Instantiate can treat single references and lists alike.
            int n = -1;
            if (!NodeRef(v, at, f.kind, n)) return false;
            s.nodes.push_back(n);
            return true;
        }
    }
    // Reached only by a kind that has no case above; a new kind needs its own case before files
    // can set it.
    return Fail(at, "cannot be set");
}
