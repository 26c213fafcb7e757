/*
 * Reads the node tree of a prefab with its meshes, colliders, bodies and particle effects, and
 * checks every value on the way. Read walks the tree depth first through ReadNode, which appends
 * each node to the prefab and puts its class components on a waiting list. Only when the whole
 * tree is known are the totals checked and the waiting components read, because their fields may
 * name any node. Meshes go through ReadMesh, which reads the material each time but builds a shape
 * only once and shares it through a cache. The first failure ends the reading, and the half-filled
 * prefab is then dropped by the caller.
 */
#include "content/ModelPrefabReader.h"

#include <map>
#include <nlohmann/json.hpp>

#include "content/ParticlePresets.h"
#include "platform/core/CappedJson.h"
#include "platform/render/MeshMaker.h"

using mt::CappedJson;
using nlohmann::json;

namespace {

// Meshes are shared by every prefab that describes the same shape: the key is the shape's
// description without its material.
std::map<std::string, std::shared_ptr<const mt::Mesh>>& MeshCache() {
    // Entries are never removed, so a mesh stays in memory after the last prefab that used it is
    // gone, and reading the same shape again costs no rebuild.
    static std::map<std::string, std::shared_ptr<const mt::Mesh>> cache;
    return cache;
}

// "weight" is among these because it is kept per node in MeshPart, so nodes with different weights
// can share a mesh. "blend" is not, because it changes the mesh itself.
const char* const kMaterialKeys[] = {"color", "alpha", "smoothness", "emission", "doubleSided", "weight"};

}  // namespace

// The order matters: the tree first, then the totals, then everything that names nodes. The
// document must stay alive and unchanged throughout, since the waiting components are pointers
// into it.
bool ModelPrefab::Reader::Read(const json& doc) {
    if (!doc.is_object()) return Fail("", "the file must hold one JSON object");
    if (!Keys(doc, "", {"comment", "model", "root", "holderParticle"})) return false;
    if (!doc.contains("root")) return Fail("root", "missing (the prefab's node tree)");
    if (!doc.contains("model")) return Fail("model", "missing (the model class and its fields)");
    if (!ReadNode(doc["root"], "root", -1, 0)) return false;
    // Checked on the sum over all nodes, so many small meshes can break the limit as well as one
    // large one. Exactly 2500 triangles still pass.
    if (_out._triangles > kMaxTriangles)
        return Fail("root", "the meshes have " + std::to_string(_out._triangles) + " triangles; a model may have at most " +
                                std::to_string(kMaxTriangles));
    if (_out._particles > kMaxParticles)
        return Fail("root", "the particle effects keep up to " + std::to_string(_out._particles) +
                                " particles alive; a model may have at most " + std::to_string(kMaxParticles));
    // References are checked once every node is known.
    for (auto& pending : _components)
        if (!ReadComponent(*pending.value, pending.field, pending.node, pending.isModel)) return false;
    if (doc.contains("holderParticle")) {
        const json& p = doc["holderParticle"];
        if (!p.is_string()) return Fail("holderParticle", "must be a node path");
        // The root can be named here too, as "." or as an empty string.
        const int n = _out.NodeAt(p.get<std::string>());
        if (n < 0) return Fail("holderParticle", "names no node " + CappedJson::Quote(p.get<std::string>()));
        if (!_out._nodes[static_cast<size_t>(n)].particle)
            return Fail("holderParticle", "names node " + CappedJson::Quote(p.get<std::string>()) + ", which has no particle effect");
        _out._holderParticle = n;
    }
    // The model is read last and always belongs to the root, node 0. Its fields can name any node
    // in the tree.
    return ReadComponent(doc["model"], "model", 0, true);
}

// A number or [min, max].
bool ModelPrefab::Reader::Range(const json& v, const std::string& field, float min, float max, mt::FloatRange& out) {
    // A lone number and both ends of a pair are held to the same limits. The ends may be equal:
    // [2, 2] passes, [3, 2] does not.
    if (v.is_number()) {
        float f = 0;
        if (!Number(v, field, min, max, f)) return false;
        out = {f};
        return true;
    }
    if (!v.is_array() || v.size() != 2) return Fail(field, "must be a number or [min, max]");
    if (!Number(v[0], field + "[0]", min, max, out.min) || !Number(v[1], field + "[1]", min, max, out.max)) return false;
    if (out.min > out.max) return Fail(field, "the first number must not be above the second");
    return true;
}

// Both coordinates must lie within -limit to limit. Points are added to the end of `out`, which is
// not cleared first.
bool ModelPrefab::Reader::Points(const json& v, const std::string& field, size_t minCount, float limit, std::vector<mt::Vector2>& out) {
    if (!v.is_array() || v.size() < minCount || v.size() > 64)
        return Fail(field, "must be an array of " + std::to_string(minCount) + " to 64 [x, y] points");
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string f = field + "[" + std::to_string(i) + "]";
        if (!v[i].is_array() || v[i].size() != 2) return Fail(f, "must be [x, y]");
        mt::Vector2 p;
        if (!Number(v[i][0], f + "[0]", -limit, limit, p.x) || !Number(v[i][1], f + "[1]", -limit, limit, p.y)) return false;
        out.push_back(p);
    }
    return true;
}

// Checks one node, appends it, then does the same for its children. `at` is the place in the file,
// used for messages; `parent` is an index into the nodes read so far, -1 for the root.
bool ModelPrefab::Reader::ReadNode(const json& v, const std::string& at, int parent, int depth) {
    if (!v.is_object()) return Fail(at, "must be a node object");
    // The root is at depth 0, so a node at depth 12 is accepted and its child is refused.
    if (depth > kMaxNodeDepth) return Fail(at, "nodes nest deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    // Tested before the node is added: with 200 already stored, the next one is refused.
    if (static_cast<int>(_out._nodes.size()) >= kMaxNodes)
        return Fail(at, "a prefab may have at most " + std::to_string(kMaxNodes) + " nodes");
    if (!Keys(v, at, {"name", "position", "rotation", "scale", "active", "mesh", "collider", "body", "particle", "components",
                      "children", "comment"}))
        return false;
    Node node;
    if (!v.contains("name") || !v["name"].is_string()) return Fail(Join(at, "name"), "must be the node's name");
    node.name = v["name"].get<std::string>();
    // '/' separates the names in a path and "." means the root in NodeAt, so a node named with
    // either could not be told apart by its path.
    if (node.name.empty() || node.name.size() > 64 || node.name.find('/') != std::string::npos || node.name == ".")
        return Fail(Join(at, "name"), "must be 1 to 64 characters without '/'");
    node.parent = parent;
    if (parent >= 0) {
        // `p` refers into the node list and is valid only until the push_back below, which may
        // move the list. A child of the root has just its own name as path; its child "lid" gets
        // "body/lid" if that name is "body".
        const Node& p = _out._nodes[static_cast<size_t>(parent)];
        node.path = p.path.empty() ? node.name : p.path + "/" + node.name;
        // Only nodes with the same parent are compared: "left/hand" and "right/hand" can stand in
        // one model, while a second "hand" under "left" would make NodeAt find only the first.
        for (const Node& other : _out._nodes)
            if (other.parent == parent && other.name == node.name)
                return Fail(Join(at, "name"), CappedJson::Quote(node.name) + " is already the name of a sibling; paths must be unique");
    }
    if (!OptVec3(v, "position", at, -50, 50, node.position) || !OptVec3(v, "rotation", at, -3600, 3600, node.rotation))
        return false;
    // One number scales all three axes alike; an array gives each its own. Negative values are
    // allowed and mirror the node.
    if (v.contains("scale")) {
        if (v["scale"].is_number()) {
            float s = 1;
            if (!Number(v["scale"], Join(at, "scale"), -100, 100, s)) return false;
            node.scale = mt::Vector3(s);
        } else if (!Vec3(v["scale"], Join(at, "scale"), -100, 100, node.scale)) {
            return false;
        }
    }
    if (!OptBool(v, "active", at, node.active)) return false;
    if (v.contains("mesh")) {
        MeshPart part;
        if (!ReadMesh(v["mesh"], Join(at, "mesh"), part)) return false;
        // Counted for each node, even when the mesh comes from the cache: two nodes sharing one
        // mesh of 1500 triangles make 3000, which is over the limit.
        _out._triangles += static_cast<int>(part.mesh->triangleCount());
        node.mesh = std::move(part);
    }
    if (v.contains("collider") && !ReadCollider(v["collider"], Join(at, "collider"), node)) return false;
    // An empty object gives a body of mass 1, while leaving "body" out leaves bodyMass unset, and
    // Instantiate then adds no body.
    if (v.contains("body")) {
        const json& b = v["body"];
        const std::string f = Join(at, "body");
        if (!b.is_object()) return Fail(f, "must be {\"mass\": kilograms}");
        if (!Keys(b, f, {"mass"})) return false;
        float mass = 1;
        if (!OptNumber(b, "mass", f, 0.01f, 1000, mass)) return false;
        node.bodyMass = mass;
    }
    if (v.contains("particle") && !ReadParticle(v["particle"], Join(at, "particle"), node)) return false;
    // Taken just before the append, so it is the node's own place in the list: after three nodes
    // it is 3. `node` is moved away on the next line, so the rest of the method works with the
    // index.
    const int index = static_cast<int>(_out._nodes.size());
    _out._nodes.push_back(std::move(node));
    if (v.contains("components")) {
        const json& list = v["components"];
        const std::string f = Join(at, "components");
        if (!list.is_array() || list.size() > 8) return Fail(f, "must be an array of up to 8 {\"class\", \"fields\"}");
        // Only a pointer to each entry is kept. Reading it now would fail for a field that names a
        // node further down the file.
        for (size_t i = 0; i < list.size(); ++i)
            _components.push_back({&list[i], f + "[" + std::to_string(i) + "]", index, false});
    }
    if (v.contains("children")) {
        const json& children = v["children"];
        const std::string f = Join(at, "children");
        if (!children.is_array()) return Fail(f, "must be an array of nodes");
        // The node is already in the list here, so each child can look up its parent's path. This
        // also gives every parent a lower index than its children, which Instantiate needs.
        for (size_t i = 0; i < children.size(); ++i)
            if (!ReadNode(children[i], f + "[" + std::to_string(i) + "]", index, depth + 1)) return false;
    }
    return true;
}

bool ModelPrefab::Reader::ReadCollider(const json& c, const std::string& at, Node& node) {
    if (!c.is_object()) return Fail(at, "must be {\"box\": [x, y, z]} or {\"sphere\": radius}, with an optional center");
    if (!Keys(c, at, {"box", "sphere", "center"})) return false;
    ColliderDesc d;
    // The two tests are equal both when neither shape is given and when both are, so one
    // comparison catches the two mistakes.
    if (c.contains("box") == c.contains("sphere")) return Fail(at, "must have either \"box\" or \"sphere\"");
    if (c.contains("box") && !Vec3(c["box"], Join(at, "box"), 0.001f, 50, d.size)) return false;
    if (c.contains("sphere")) {
        d.sphere = true;
        if (!Number(c["sphere"], Join(at, "sphere"), 0.001f, 50, d.radius)) return false;
    }
    if (!OptVec3(c, "center", at, -50, 50, d.center)) return false;
    // The node gets its collider only after all fields have passed. Without a center the collider
    // sits on the node's origin.
    node.collider = d;
    return true;
}

// Values missing from the file stay unset in the description, so that ApplyTo can tell "keep the
// preset's value" from a value of 0.
bool ModelPrefab::Reader::ReadParticle(const json& p, const std::string& at, Node& node) {
    if (!p.is_object()) return Fail(at, "must be {\"preset\": name, ...}");
    if (!Keys(p, at, {"preset", "color", "rate", "lifetime", "size", "speed", "gravity", "loop"})) return false;
    ParticleDesc d;
    if (!p.contains("preset") || !p["preset"].is_string()) return Fail(Join(at, "preset"), "must name a particle preset");
    d.preset = p["preset"].get<std::string>();
    bool known = false;
    // The name is checked here, while a message can still name the field, and the message lists
    // the presets there are.
    for (std::string_view n : ParticlePresets::Names()) known = known || n == d.preset;
    if (!known) {
        std::string names;
        for (std::string_view n : ParticlePresets::Names()) names += (names.empty() ? "" : ", ") + std::string(n);
        return Fail(Join(at, "preset"), "unknown preset " + CappedJson::Quote(d.preset) + " (one of " + names + ")");
    }
    if (p.contains("color")) {
        mt::Color c;
        if (!ColorValue(p["color"], Join(at, "color"), c)) return false;
        d.color = c;
    }
    // A rate of 0 is a real setting and replaces the preset's rate.
    if (p.contains("rate")) {
        float r = 0;
        if (!Number(p["rate"], Join(at, "rate"), 0, 500, r)) return false;
        d.rate = r;
    }
    mt::FloatRange r;
    if (p.contains("lifetime")) {
        if (!Range(p["lifetime"], Join(at, "lifetime"), 0, 10, r)) return false;
        d.lifetime = r;
    }
    if (p.contains("size")) {
        if (!Range(p["size"], Join(at, "size"), 0, 5, r)) return false;
        d.size = r;
    }
    if (p.contains("speed")) {
        if (!Range(p["speed"], Join(at, "speed"), 0, 50, r)) return false;
        d.speed = r;
    }
    if (p.contains("gravity")) {
        float g = 0;
        if (!Number(p["gravity"], Join(at, "gravity"), -5, 5, g)) return false;
        d.gravity = g;
    }
    if (p.contains("loop")) {
        bool l = false;
        if (!OptBool(p, "loop", at, l)) return false;
        d.loop = l;
    }
    // The effect as it will be built tells its peak, which becomes its cap.
    mt::ParticleSystem probe;
    // `peak` is still 0 at this point, so ApplyTo sets no cap and the count comes from the preset
    // and the file's values. When Instantiate calls ApplyTo later, `peak` is filled in and becomes
    // the limit.
    d.ApplyTo(probe);
    d.peak = probe.PeakCount();
    // Read compares this sum with the model's limit: three effects with a peak of 100 each give
    // 300, above the 256 allowed.
    _out._particles += d.peak;
    node.particle = std::move(d);
    return true;
}

// The shape of a mesh (no material), made from its row of the shape table.
bool ModelPrefab::Reader::Shape(const json& m, const std::string& at, bool allowParts, mt::Mesh& out) {
    // `allowParts` is true for a node's own mesh and false for a piece of a parts mesh; it also
    // decides which other fields are accepted.
    if (!m.contains("shape") || !m["shape"].is_string()) return Fail(Join(at, "shape"), "must name a shape");
    const std::string name = m["shape"].get<std::string>();
    // "parts" has no row in the shape table, because it is made of other shapes and calls back
    // into this method for each of them.
    if (name == "parts") return Parts(m, at, allowParts, out);
    const ModelShapes::Shape* shape = ModelShapes::Find(name);
    if (!shape)
        return Fail(Join(at, "shape"), "unknown shape " + CappedJson::Quote(name) + " (one of " + ModelShapes::Names() + ", parts)");
    if (!ShapeKeys(m, at, allowParts, shape->fields)) return false;
    // A copy of the row's defaults: fields missing from the file keep their default, and the table
    // itself stays as it is for the next mesh.
    ModelShapes::Values values = shape->defaults;
    for (const ModelShapes::Field& f : shape->fields)
        if (!ShapeValue(m, at, f, values)) return false;
    // After the fields are read, a written segment count looks the same as the default one, so the
    // maker is told apart whether the file gave it.
    values.segmentsGiven = m.contains("segments");
    out = shape->make(values);
    // Values can each be within their limits and still give no triangles together. A shape that
    // has a message for this is refused, and the message is put on its first field; one without a
    // message may be empty.
    if (out.indices.empty() && shape->emptyProblem) return Fail(Join(at, shape->fields.front().name), shape->emptyProblem);
    return true;
}

// The table entry holds pointers to members of Values, so `values.*f.number` writes straight into
// the member that belongs to the field. Optional fields leave it alone when the file lacks them.
bool ModelPrefab::Reader::ShapeValue(const json& m, const std::string& at, const ModelShapes::Field& f, ModelShapes::Values& values) {
    using Kind = ModelShapes::Kind;
    switch (f.kind) {
        case Kind::Float: return OptNumber(m, f.name, at, f.min, f.max, values.*f.number);
        case Kind::Int: return OptInteger(m, f.name, at, static_cast<int>(f.min), static_cast<int>(f.max), values.*f.whole);
        case Kind::Vector3: return OptVec3(m, f.name, at, f.min, f.max, values.*f.vector);
        case Kind::Bool: return OptBool(m, f.name, at, values.*f.flag);
        case Kind::Points: {
            const std::string field = Join(at, f.name);
            // Unlike the other kinds, points have no default to fall back on, so a missing list is
            // an error with the message from the table.
            if (!m.contains(f.name)) return Fail(field, f.missing);
            if (!Points(m[f.name], field, f.minPoints, f.max, values.points)) return false;
            // Runs only for shapes whose x values are radii. Points itself accepts -limit to
            // limit, so the lower bound of 0 has to be added here.
            for (size_t i = 0; f.radii && i < values.points.size(); ++i)
                if (values.points[i].x < 0) return Fail(field + "[" + std::to_string(i) + "][0]", "a radius must not be below 0");
            return true;
        }
    }
    return false;
}

// One mesh of up to 32 shapes, each with its own colour and placement (baked into the
// vertices, so every copy is one draw).
bool ModelPrefab::Reader::Parts(const json& m, const std::string& at, bool allowParts, mt::Mesh& out) {
    // Pieces are read with allowParts false, so a piece that is itself "parts" ends here and the
    // calls go no deeper than one level.
    if (!allowParts) return Fail(Join(at, "shape"), "parts do not nest");
    if (!Keys(m, at, {"shape", "parts", "color", "alpha", "smoothness", "emission", "doubleSided", "blend", "weight"})) return false;
    // A missing list becomes null, which is not an array, so it gets the same message as an empty
    // or wrong one.
    const json& parts = m.contains("parts") ? m["parts"] : json();
    if (!parts.is_array() || parts.empty() || parts.size() > 32)
        return Fail(Join(at, "parts"), "must be an array of 1 to 32 meshes, each with its own colour and placement");
    out = mt::Mesh();
    out.name = "Parts";
    out.colors.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string f = Join(at, "parts") + "[" + std::to_string(i) + "]";
        if (!parts[i].is_object()) return Fail(f, "must be a mesh object");
        mt::Mesh piece;
        if (!Shape(parts[i], f, false, piece)) return false;
        mt::Color tint;
        if (parts[i].contains("color") && !ColorValue(parts[i]["color"], Join(f, "color"), tint)) return false;
        // Done for each piece, with or without a colour of its own, and before the pieces are
        // joined, since afterwards they could no longer be told apart.
        mt::MeshMaker::Tint(piece, tint);
        mt::Vector3 pos{0}, rot{0}, scale{1};
        if (!OptVec3(parts[i], "position", f, -50, 50, pos) || !OptVec3(parts[i], "rotation", f, -3600, 3600, rot) ||
            !OptVec3(parts[i], "scale", f, -100, 100, scale))
            return false;
        // The product acts from right to left: scale, then rotation, then position. With scale 2,
        // no rotation and position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0); moving
        // before scaling would put it at (12, 0, 0).
        const mt::Matrix4 placement = glm::translate(mt::Matrix4(1.0f), pos) * glm::mat4_cast(mt::EulerToQuaternion(rot)) *
                                      glm::scale(mt::Matrix4(1.0f), scale);
        out.Append(piece, placement);
    }
    // The joined mesh has one material for all its pieces, so no divisions between them are kept.
    out.subMeshes.clear();
    return true;
}

// The fields a shape may have: its own, the material's, and a part's placement and colour.
bool ModelPrefab::Reader::ShapeKeys(const json& m, const std::string& at, bool topLevel, const std::vector<ModelShapes::Field>& own) {
    // A whole mesh takes its placement from its node and so has no position field. A piece has a
    // placement and colour, but no alpha or smoothness, because those belong to the one material
    // of the whole mesh.
    static const char* const kMaterial[] = {"shape", "color", "alpha", "smoothness", "emission", "doubleSided", "blend", "weight"};
    static const char* const kPart[] = {"shape", "color", "position", "rotation", "scale"};
    for (const auto& [key, value] : m.items()) {
        bool ok = false;
        for (const ModelShapes::Field& f : own) ok = ok || key == f.name;
        if (topLevel)
            for (const char* k : kMaterial) ok = ok || key == k;
        else
            for (const char* k : kPart) ok = ok || key == k;
        if (!ok) return Fail(at + "." + CappedJson::Key(key), "unknown field");
    }
    return true;
}

// The material is read and checked on every call, before the cache is asked, so nodes that share a
// mesh can still differ in colour, gloss or weight.
bool ModelPrefab::Reader::ReadMesh(const json& m, const std::string& at, MeshPart& part) {
    if (!m.is_object()) return Fail(at, "must be a mesh object");
    std::string cacheKey;
    for (const auto& [k, value] : m.items()) {
        bool material = false;
        for (const char* mk : kMaterialKeys) material = material || k == mk;
        // Each remaining field adds its name and its value as JSON text. Keys come sorted from the
        // JSON library, so the order in the file makes no difference; the same number written as 1
        // and as 1.0 gives two entries.
        if (!material) cacheKey += k + "=" + value.dump() + ";";
    }
    mt::Material& mat = part.material;
    if (m.contains("color") && !ColorValue(m["color"], Join(at, "color"), mat.color)) return false;
    // Starts from the alpha that the colour brought along, so "alpha" replaces it when given and
    // otherwise changes nothing.
    float alpha = mat.color.a;
    if (!OptNumber(m, "alpha", at, 0, 1, alpha) || !OptNumber(m, "smoothness", at, 0, 1, mat.smoothness) ||
        !OptNumber(m, "emission", at, 0, 1, mat.emission) || !OptBool(m, "doubleSided", at, mat.doubleSided))
        return false;
    // Must be set before the transparency test below, so that the test sees the final alpha.
    mat.color.a = alpha;
    // Translucent model parts draw before the other see-through things, among themselves,
    // so that like meshes batch and the numbers draw over them.
    if (mat.IsTransparent()) mat.renderQueue = -1;
    const bool blended = m.contains("blend");
    // The weight is how far blend shape 0 is applied when the model is built, from 0 to 100;
    // without the field it stays 0.
    if (m.contains("weight")) {
        if (!blended) return Fail(Join(at, "weight"), "needs a \"blend\" shape to weigh");
        if (!Number(m["weight"], Join(at, "weight"), 0, 100, part.weight)) return false;
    }
    // An entry with this key was stored only after the same description had passed all shape and
    // blend checks, so a hit can use the mesh as it is.
    if (auto it = MeshCache().find(cacheKey); it != MeshCache().end()) {
        // Still check the shape's fields (the cache holds only good shapes).
        part.mesh = it->second;
        return true;
    }
    mt::Mesh shape;
    if (!Shape(m, at, true, shape)) return false;
    if (blended) {
        const json& b = m["blend"];
        const std::string f = Join(at, "blend");
        // Exactly one key is allowed, so two deformations cannot be combined in one blend.
        if (!b.is_object() || b.size() != 1)
            return Fail(f, "must be one of {\"bend\": degrees}, {\"squash\": [x, y, z]}, {\"inflate\": distance}");
        mt::Mesh target;
        if (b.contains("bend")) {
            float deg = 0;
            if (!Number(b["bend"], Join(f, "bend"), -360, 360, deg)) return false;
            target = mt::MeshMaker::Bent(shape, deg);
        } else if (b.contains("squash")) {
            mt::Vector3 s{1};
            // The factors start at 0.01, so no axis can be squashed flat or mirrored.
            if (!Vec3(b["squash"], Join(f, "squash"), 0.01f, 10, s)) return false;
            target = mt::MeshMaker::Squashed(shape, s);
        } else if (b.contains("inflate")) {
            float d = 0;
            if (!Number(b["inflate"], Join(f, "inflate"), -2, 2, d)) return false;
            target = mt::MeshMaker::Inflated(shape, d);
        } else {
            return Fail(f, "must be one of {\"bend\": degrees}, {\"squash\": [x, y, z]}, {\"inflate\": distance}");
        }
        // The base shape and its deformed copy are joined into one mesh with a blend shape. It is
        // built in a separate object because `shape` is still being read as the base.
        mt::Mesh pair;
        mt::MeshMaker::BlendPair(shape, target, "blend", pair);
        shape = std::move(pair);
    }
    auto mesh = std::make_shared<const mt::Mesh>(std::move(shape));
    // Stored only here, after the last check, so a description that fails leaves nothing in the
    // cache. The mesh is const because other prefabs may hold the same one.
    MeshCache()[cacheKey] = mesh;
    part.mesh = std::move(mesh);
    return true;
}
