#include "content/ModelPrefab.h"

#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/ModelNodes.h"
#include "content/ParticlePresets.h"
#include "models/FallenBodyHider.h"
#include "models/ModelHolderManager.h"
#include "models/catalogue/ModelClasses.h"
#include "platform/core/CappedJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshMaker.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/SkinnedMeshRenderer.h"

using mt::CappedJson;
using nlohmann::json;

namespace {

std::string Format(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

bool ParseHex(const std::string& s, mt::Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const char* first = s.data() + 1 + i * 2;
        auto [end, ec] = std::from_chars(first, first + 2, v[i], 16);
        if (ec != std::errc() || end != first + 2) return false;
    }
    out = {static_cast<float>(v[0]) / 255.0f, static_cast<float>(v[1]) / 255.0f, static_cast<float>(v[2]) / 255.0f,
           static_cast<float>(v[3]) / 255.0f};
    return true;
}

// Meshes are shared by every prefab that describes the same shape: the key is the shape's
// description without its material.
std::map<std::string, std::shared_ptr<const mt::Mesh>>& MeshCache() {
    static std::map<std::string, std::shared_ptr<const mt::Mesh>> cache;
    return cache;
}

const char* const kMaterialKeys[] = {"color", "alpha", "smoothness", "emission", "doubleSided", "weight"};

}  // namespace

// One pass over a parsed document; the first problem found becomes the message.
class ModelPrefab::Reader {
public:
    Reader(const std::string& file, ModelPrefab& out) : _file(file), _out(out) {}

    const std::string& error() const { return _error; }

    bool Read(const json& doc) {
        if (!doc.is_object()) return Fail("", "the file must hold one JSON object");
        if (!Keys(doc, "", {"comment", "model", "root", "holderParticle"})) return false;
        if (!doc.contains("root")) return Fail("root", "missing (the prefab's node tree)");
        if (!doc.contains("model")) return Fail("model", "missing (the model class and its fields)");
        if (!ReadNode(doc["root"], "root", -1, 0)) return false;
        if (_out._triangles > kMaxTriangles)
            return Fail("root", "the meshes have " + std::to_string(_out._triangles) + " triangles; a model may have at most " +
                                    std::to_string(kMaxTriangles));
        // References are checked once every node is known.
        for (auto& pending : _components)
            if (!ReadComponent(*pending.value, pending.field, pending.node, pending.isModel)) return false;
        if (doc.contains("holderParticle")) {
            const json& p = doc["holderParticle"];
            if (!p.is_string()) return Fail("holderParticle", "must be a node path");
            const int n = _out.NodeAt(p.get<std::string>());
            if (n < 0) return Fail("holderParticle", "names no node " + CappedJson::Quote(p.get<std::string>()));
            if (!_out._nodes[static_cast<size_t>(n)].particle)
                return Fail("holderParticle", "names node " + CappedJson::Quote(p.get<std::string>()) + ", which has no particle effect");
            _out._holderParticle = n;
        }
        return ReadComponent(doc["model"], "model", 0, true);
    }

private:
    struct Pending {
        const json* value;
        std::string field;
        int node;
        bool isModel;
    };

    bool Fail(const std::string& field, const std::string& problem) {
        _error = _file + ": " + (field.empty() ? "" : field + ": ") + problem;
        return false;
    }

    bool Keys(const json& obj, const std::string& at, std::initializer_list<const char*> known) {
        for (const auto& [key, value] : obj.items()) {
            bool ok = false;
            for (const char* k : known) ok = ok || key == k;
            if (!ok) return Fail(at.empty() ? CappedJson::Key(key) : at + "." + CappedJson::Key(key), "unknown field");
        }
        return true;
    }

    static std::string Join(const std::string& at, const char* key) { return at.empty() ? key : at + "." + key; }

    bool Number(const json& v, const std::string& field, float min, float max, float& out) {
        if (!v.is_number()) return Fail(field, "must be a number");
        double d = 0;
        if (!CappedJson::Real(v, min, max, d)) return Fail(field, "must lie between " + Format(min) + " and " + Format(max));
        out = static_cast<float>(d);
        return true;
    }
    bool OptNumber(const json& obj, const char* key, const std::string& at, float min, float max, float& out) {
        return !obj.contains(key) || Number(obj[key], Join(at, key), min, max, out);
    }
    bool Integer(const json& v, const std::string& field, int min, int max, int& out) {
        if (!v.is_number_integer()) return Fail(field, "must be a whole number");
        int64_t i = 0;
        if (!CappedJson::Integer(v, min, max, i))
            return Fail(field, "must lie between " + std::to_string(min) + " and " + std::to_string(max));
        out = static_cast<int>(i);
        return true;
    }
    bool OptInteger(const json& obj, const char* key, const std::string& at, int min, int max, int& out) {
        return !obj.contains(key) || Integer(obj[key], Join(at, key), min, max, out);
    }
    bool OptBool(const json& obj, const char* key, const std::string& at, bool& out) {
        if (!obj.contains(key)) return true;
        if (!obj[key].is_boolean()) return Fail(Join(at, key), "must be true or false");
        out = obj[key].get<bool>();
        return true;
    }
    bool Vec3(const json& v, const std::string& field, float min, float max, mt::Vector3& out) {
        if (!v.is_array() || v.size() != 3) return Fail(field, "must be an array of 3 numbers");
        for (size_t i = 0; i < 3; ++i)
            if (!Number(v[i], field + "[" + std::to_string(i) + "]", min, max, out[static_cast<int>(i)])) return false;
        return true;
    }
    bool OptVec3(const json& obj, const char* key, const std::string& at, float min, float max, mt::Vector3& out) {
        return !obj.contains(key) || Vec3(obj[key], Join(at, key), min, max, out);
    }
    // A number or [min, max].
    bool Range(const json& v, const std::string& field, float min, float max, mt::FloatRange& out) {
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
    bool ColorValue(const json& v, const std::string& field, mt::Color& out) {
        if (v.is_string()) {
            if (!ParseHex(v.get<std::string>(), out)) return Fail(field, "must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
            return true;
        }
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return Fail(field, "must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i)
            if (!Number(v[i], field + "[" + std::to_string(i) + "]", 0, 1, c[i])) return false;
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    bool Points(const json& v, const std::string& field, size_t minCount, float limit, std::vector<mt::Vector2>& out) {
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

    bool ReadNode(const json& v, const std::string& at, int parent, int depth) {
        if (!v.is_object()) return Fail(at, "must be a node object");
        if (depth > kMaxNodeDepth) return Fail(at, "nodes nest deeper than " + std::to_string(kMaxNodeDepth) + " levels");
        if (static_cast<int>(_out._nodes.size()) >= kMaxNodes)
            return Fail(at, "a prefab may have at most " + std::to_string(kMaxNodes) + " nodes");
        if (!Keys(v, at, {"name", "position", "rotation", "scale", "active", "mesh", "collider", "body", "particle", "components",
                          "children", "comment"}))
            return false;
        Node node;
        if (!v.contains("name") || !v["name"].is_string()) return Fail(Join(at, "name"), "must be the node's name");
        node.name = v["name"].get<std::string>();
        if (node.name.empty() || node.name.size() > 64 || node.name.find('/') != std::string::npos || node.name == ".")
            return Fail(Join(at, "name"), "must be 1 to 64 characters without '/'");
        node.parent = parent;
        if (parent >= 0) {
            const Node& p = _out._nodes[static_cast<size_t>(parent)];
            node.path = p.path.empty() ? node.name : p.path + "/" + node.name;
            for (const Node& other : _out._nodes)
                if (other.parent == parent && other.name == node.name)
                    return Fail(Join(at, "name"), CappedJson::Quote(node.name) + " is already the name of a sibling; paths must be unique");
        }
        if (!OptVec3(v, "position", at, -50, 50, node.position) || !OptVec3(v, "rotation", at, -3600, 3600, node.rotation))
            return false;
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
            _out._triangles += static_cast<int>(part.mesh->triangleCount());
            node.mesh = std::move(part);
        }
        if (v.contains("collider") && !ReadCollider(v["collider"], Join(at, "collider"), node)) return false;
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
        const int index = static_cast<int>(_out._nodes.size());
        _out._nodes.push_back(std::move(node));
        if (v.contains("components")) {
            const json& list = v["components"];
            const std::string f = Join(at, "components");
            if (!list.is_array() || list.size() > 8) return Fail(f, "must be an array of up to 8 {\"class\", \"fields\"}");
            for (size_t i = 0; i < list.size(); ++i)
                _components.push_back({&list[i], f + "[" + std::to_string(i) + "]", index, false});
        }
        if (v.contains("children")) {
            const json& children = v["children"];
            const std::string f = Join(at, "children");
            if (!children.is_array()) return Fail(f, "must be an array of nodes");
            for (size_t i = 0; i < children.size(); ++i)
                if (!ReadNode(children[i], f + "[" + std::to_string(i) + "]", index, depth + 1)) return false;
        }
        return true;
    }

    bool ReadCollider(const json& c, const std::string& at, Node& node) {
        if (!c.is_object()) return Fail(at, "must be {\"box\": [x, y, z]} or {\"sphere\": radius}, with an optional center");
        if (!Keys(c, at, {"box", "sphere", "center"})) return false;
        ColliderDesc d;
        if (c.contains("box") == c.contains("sphere")) return Fail(at, "must have either \"box\" or \"sphere\"");
        if (c.contains("box") && !Vec3(c["box"], Join(at, "box"), 0.001f, 50, d.size)) return false;
        if (c.contains("sphere")) {
            d.sphere = true;
            if (!Number(c["sphere"], Join(at, "sphere"), 0.001f, 50, d.radius)) return false;
        }
        if (!OptVec3(c, "center", at, -50, 50, d.center)) return false;
        node.collider = d;
        return true;
    }

    bool ReadParticle(const json& p, const std::string& at, Node& node) {
        if (!p.is_object()) return Fail(at, "must be {\"preset\": name, ...}");
        if (!Keys(p, at, {"preset", "color", "rate", "lifetime", "size", "speed", "gravity", "loop"})) return false;
        ParticleDesc d;
        if (!p.contains("preset") || !p["preset"].is_string()) return Fail(Join(at, "preset"), "must name a particle preset");
        d.preset = p["preset"].get<std::string>();
        bool known = false;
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
        node.particle = std::move(d);
        return true;
    }

    // The shape of a mesh (no material), built or taken from the cache.
    bool Shape(const json& m, const std::string& at, bool allowParts, mt::Mesh& out) {
        if (!m.contains("shape") || !m["shape"].is_string()) return Fail(Join(at, "shape"), "must name a shape");
        const std::string shape = m["shape"].get<std::string>();
        using mt::Primitives;
        float radius = 0.5f, height = 2.0f;
        int segments = 16;
        mt::Vector3 size{1};
        if ((shape != "roundedBox" && !OptNumber(m, "radius", at, 0.001f, 20, radius)) || !OptNumber(m, "height", at, 0.001f, 20, height) ||
            !OptInteger(m, "segments", at, 3, 64, segments) || !OptVec3(m, "size", at, 0.001f, 20, size))
            return false;
        if (shape == "sphere") {
            if (!ShapeKeys(m, at, allowParts, {"radius", "segments"})) return false;
            out = Primitives::Sphere(radius, m.contains("segments") ? segments : 20, m.contains("segments") ? std::max(3, segments * 2 / 3) : 14);
        } else if (shape == "cube") {
            if (!ShapeKeys(m, at, allowParts, {"size"})) return false;
            out = Primitives::Cube(size);
        } else if (shape == "roundedBox") {
            float r = 0.15f;
            if (!ShapeKeys(m, at, allowParts, {"size", "radius", "segments"})) return false;
            if (!OptNumber(m, "radius", at, 0, 10, r)) return false;
            out = Primitives::RoundedBox(size, r, m.contains("segments") ? std::min(segments, 8) : 4);
        } else if (shape == "cylinder" || shape == "cone" || shape == "capsule") {
            if (!ShapeKeys(m, at, allowParts, {"radius", "height", "segments"})) return false;
            if (shape == "cylinder") out = Primitives::Cylinder(radius, m.contains("height") ? height : 2.0f, m.contains("segments") ? segments : 24);
            else if (shape == "cone") out = Primitives::Cone(radius, m.contains("height") ? height : 1.0f, m.contains("segments") ? segments : 24);
            else out = Primitives::Capsule(radius, m.contains("height") ? height : 2.0f, m.contains("segments") ? segments : 16, 6);
        } else if (shape == "torus") {
            float major = 0.4f, minor = 0.1f;
            if (!ShapeKeys(m, at, allowParts, {"majorRadius", "minorRadius", "segments"})) return false;
            if (!OptNumber(m, "majorRadius", at, 0.001f, 20, major) || !OptNumber(m, "minorRadius", at, 0.001f, 20, minor)) return false;
            out = Primitives::Torus(major, minor, m.contains("segments") ? segments : 24, 8);
        } else if (shape == "quad") {
            if (!ShapeKeys(m, at, allowParts, {"size"})) return false;
            out = Primitives::Quad({size.x, size.y});
        } else if (shape == "lathe") {
            if (!ShapeKeys(m, at, allowParts, {"profile", "segments", "capStart", "capEnd", "sweep"})) return false;
            std::vector<mt::Vector2> profile;
            if (!m.contains("profile")) return Fail(Join(at, "profile"), "missing (the [radius, y] points to turn)");
            if (!Points(m["profile"], Join(at, "profile"), 2, 20, profile)) return false;
            for (size_t i = 0; i < profile.size(); ++i)
                if (profile[i].x < 0) return Fail(Join(at, "profile") + "[" + std::to_string(i) + "][0]", "a radius must not be below 0");
            bool capStart = true, capEnd = false;
            float sweep = 360;
            if (!OptBool(m, "capStart", at, capStart) || !OptBool(m, "capEnd", at, capEnd) || !OptNumber(m, "sweep", at, 1, 360, sweep)) return false;
            out = mt::MeshMaker::Lathe(profile, segments, capStart, capEnd, sweep);
        } else if (shape == "extrude") {
            if (!ShapeKeys(m, at, allowParts, {"outline", "depth", "bevel"})) return false;
            std::vector<mt::Vector2> outline;
            float depth = 0.1f, bevel = 0;
            if (!m.contains("outline")) return Fail(Join(at, "outline"), "missing (the [x, y] points of the outline)");
            if (!Points(m["outline"], Join(at, "outline"), 3, 20, outline)) return false;
            if (!OptNumber(m, "depth", at, 0.001f, 20, depth) || !OptNumber(m, "bevel", at, 0, 10, bevel)) return false;
            out = mt::MeshMaker::Extrude(outline, depth, bevel);
            if (out.indices.empty()) return Fail(Join(at, "outline"), "crosses itself or encloses nothing");
        } else if (shape == "parts") {
            if (!allowParts) return Fail(Join(at, "shape"), "parts do not nest");
            if (!Keys(m, at, {"shape", "parts", "color", "alpha", "smoothness", "emission", "doubleSided", "blend", "weight"})) return false;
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
                mt::MeshMaker::Tint(piece, tint);
                mt::Vector3 pos{0}, rot{0}, scale{1};
                if (!OptVec3(parts[i], "position", f, -50, 50, pos) || !OptVec3(parts[i], "rotation", f, -3600, 3600, rot) ||
                    !OptVec3(parts[i], "scale", f, -100, 100, scale))
                    return false;
                const mt::Matrix4 placement = glm::translate(mt::Matrix4(1.0f), pos) * glm::mat4_cast(mt::EulerToQuaternion(rot)) *
                                              glm::scale(mt::Matrix4(1.0f), scale);
                out.Append(piece, placement);
            }
            out.subMeshes.clear();
        } else {
            return Fail(Join(at, "shape"), "unknown shape " + CappedJson::Quote(shape) +
                                               " (one of sphere, cube, roundedBox, cylinder, cone, capsule, torus, quad, lathe, "
                                               "extrude, parts)");
        }
        return true;
    }

    // The fields a shape may have: its own, the material's, and a part's placement and colour.
    bool ShapeKeys(const json& m, const std::string& at, bool topLevel, std::initializer_list<const char*> own) {
        static const char* const kMaterial[] = {"shape", "color", "alpha", "smoothness", "emission", "doubleSided", "blend", "weight"};
        static const char* const kPart[] = {"shape", "color", "position", "rotation", "scale"};
        for (const auto& [key, value] : m.items()) {
            bool ok = false;
            for (const char* k : own) ok = ok || key == k;
            if (topLevel)
                for (const char* k : kMaterial) ok = ok || key == k;
            else
                for (const char* k : kPart) ok = ok || key == k;
            if (!ok) return Fail(at + "." + CappedJson::Key(key), "unknown field");
        }
        return true;
    }

    bool ReadMesh(const json& m, const std::string& at, MeshPart& part) {
        if (!m.is_object()) return Fail(at, "must be a mesh object");
        std::string cacheKey;
        for (const auto& [k, value] : m.items()) {
            bool material = false;
            for (const char* mk : kMaterialKeys) material = material || k == mk;
            if (!material) cacheKey += k + "=" + value.dump() + ";";
        }
        mt::Material& mat = part.material;
        if (m.contains("color") && !ColorValue(m["color"], Join(at, "color"), mat.color)) return false;
        float alpha = mat.color.a;
        if (!OptNumber(m, "alpha", at, 0, 1, alpha) || !OptNumber(m, "smoothness", at, 0, 1, mat.smoothness) ||
            !OptNumber(m, "emission", at, 0, 1, mat.emission) || !OptBool(m, "doubleSided", at, mat.doubleSided))
            return false;
        mat.color.a = alpha;
        // Translucent model parts draw before the other see-through things, among themselves,
        // so that like meshes batch and the numbers draw over them.
        if (mat.IsTransparent()) mat.renderQueue = -1;
        const bool blended = m.contains("blend");
        if (m.contains("weight")) {
            if (!blended) return Fail(Join(at, "weight"), "needs a \"blend\" shape to weigh");
            if (!Number(m["weight"], Join(at, "weight"), 0, 100, part.weight)) return false;
        }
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
            if (!b.is_object() || b.size() != 1)
                return Fail(f, "must be one of {\"bend\": degrees}, {\"squash\": [x, y, z]}, {\"inflate\": distance}");
            mt::Mesh target;
            if (b.contains("bend")) {
                float deg = 0;
                if (!Number(b["bend"], Join(f, "bend"), -360, 360, deg)) return false;
                target = mt::MeshMaker::Bent(shape, deg);
            } else if (b.contains("squash")) {
                mt::Vector3 s{1};
                if (!Vec3(b["squash"], Join(f, "squash"), 0.01f, 10, s)) return false;
                target = mt::MeshMaker::Squashed(shape, s);
            } else if (b.contains("inflate")) {
                float d = 0;
                if (!Number(b["inflate"], Join(f, "inflate"), -2, 2, d)) return false;
                target = mt::MeshMaker::Inflated(shape, d);
            } else {
                return Fail(f, "must be one of {\"bend\": degrees}, {\"squash\": [x, y, z]}, {\"inflate\": distance}");
            }
            mt::Mesh pair;
            mt::MeshMaker::BlendPair(shape, target, "blend", pair);
            shape = std::move(pair);
        }
        auto mesh = std::make_shared<const mt::Mesh>(std::move(shape));
        MeshCache()[cacheKey] = mesh;
        part.mesh = std::move(mesh);
        return true;
    }

    bool ReadComponent(const json& c, const std::string& at, int node, bool isModel) {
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
        const json& fields = c.contains("fields") ? c["fields"] : empty;
        const std::string fat = Join(at, "fields");
        if (!fields.is_object()) return Fail(fat, "must map field names to values");
        for (const auto& [key, value] : fields.items()) {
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

    bool NodeRef(const json& v, const std::string& field, ModelFieldKind kind, int& out) {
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

    bool ReadField(const ModelField& f, const json& v, const std::string& at, FieldSetting& s) {
        switch (f.kind) {
            case ModelFieldKind::Float: return Number(v, at, f.min, f.max, s.f);
            case ModelFieldKind::Int: return Integer(v, at, static_cast<int>(f.min), static_cast<int>(f.max), s.i);
            case ModelFieldKind::Bool:
                if (!v.is_boolean()) return Fail(at, "must be true or false");
                s.b = v.get<bool>();
                return true;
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
                    const ModelFieldKind each = f.kind == ModelFieldKind::NodeList ? ModelFieldKind::Node : f.kind;
                    if (!NodeRef(v[i], at + "[" + std::to_string(i) + "]", each, n)) return false;
                    s.nodes.push_back(n);
                }
                return true;
            }
            case ModelFieldKind::Node:
            case ModelFieldKind::SkinnedMesh:
            case ModelFieldKind::Particle: {
                int n = -1;
                if (!NodeRef(v, at, f.kind, n)) return false;
                s.nodes.push_back(n);
                return true;
            }
        }
        return Fail(at, "cannot be set");
    }

    std::string _file;
    ModelPrefab& _out;
    std::string _error;
    std::vector<Pending> _components;
};

int ModelPrefab::NodeAt(std::string_view path) const {
    if (path.empty() || path == ".") return _nodes.empty() ? -1 : 0;
    for (size_t i = 0; i < _nodes.size(); ++i)
        if (_nodes[i].path == path) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const ModelPrefab> ModelPrefab::Read(const nlohmann::json& doc, const std::string& fileName, std::string& error) {
    auto prefab = std::make_shared<ModelPrefab>();
    prefab->_file = fileName;
    Reader reader(fileName, *prefab);
    if (!reader.Read(doc)) {
        error = reader.error();
        return nullptr;
    }
    return prefab;
}

std::shared_ptr<const ModelPrefab> ModelPrefab::Parse(std::string_view text, const std::string& fileName, std::string& error) {
    json doc;
    if (!CappedJson::Parse(text, fileName, {kMaxFileBytes, kMaxJsonDepth}, doc, error)) return nullptr;
    return Read(doc, fileName, error);
}

std::shared_ptr<const ModelPrefab> ModelPrefab::Load(const std::string& path, const std::string& shownName, std::string& error) {
    std::string text;
    if (!CappedJson::ReadFile(path, kMaxFileBytes, text, error)) {
        // Named as the game's data names it, not by the folder it happens to sit in.
        if (error.compare(0, path.size(), path) == 0) error = shownName + error.substr(path.size());
        return nullptr;
    }
    return Parse(text, shownName, error);
}

mt::GameObject* ModelPrefab::Instantiate(mt::Scene& scene, mt::GameObject& holder) const {
    std::vector<mt::GameObject*> objects(_nodes.size(), nullptr);
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& n = _nodes[i];
        mt::GameObject* o = mt::GameObject::Create(n.name, &scene);
        mt::GameObject& parent = n.parent < 0 ? holder : *objects[static_cast<size_t>(n.parent)];
        o->transform().SetParent(&parent.transform(), false);
        o->transform().SetLocalPosition(n.position);
        o->transform().SetLocalEulerAngles(n.rotation);
        o->transform().SetLocalScale(n.scale);
        o->SetLayer(kModelLayer);
        objects[i] = o;
    }
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& n = _nodes[i];
        mt::GameObject& o = *objects[i];
        if (n.mesh) {
            if (n.mesh->mesh->blendShapeCount() > 0) {
                auto* r = o.AddComponent<mt::SkinnedMeshRenderer>(n.mesh->mesh, n.mesh->material);
                r->SetBlendShapeWeight(0, n.mesh->weight);
            } else {
                o.AddComponent<mt::MeshRenderer>(n.mesh->mesh, n.mesh->material);
            }
        }
        if (n.collider) {
            if (n.collider->sphere) {
                auto* c = o.AddComponent<mt::SphereCollider>();
                c->radius = n.collider->radius;
                c->center = n.collider->center;
            } else {
                auto* c = o.AddComponent<mt::BoxCollider>();
                c->size = n.collider->size;
                c->center = n.collider->center;
            }
        }
        if (n.bodyMass) {
            auto* body = o.AddComponent<mt::Rigidbody>();
            body->mass = *n.bodyMass;
            body->useGravity = false;  // until a model throws it
            o.AddComponent<FallenBodyHider>();
        }
        if (n.particle) {
            auto* p = o.AddComponent<mt::ParticleSystem>();
            ParticlePresets::Apply(n.particle->preset, *p);
            if (n.particle->color) p->startColors = {*n.particle->color};
            if (n.particle->rate) p->rateOverTime = *n.particle->rate;
            if (n.particle->lifetime) p->startLifetime = *n.particle->lifetime;
            if (n.particle->size) p->startSize = *n.particle->size;
            if (n.particle->speed) p->startSpeed = *n.particle->speed;
            if (n.particle->gravity) p->gravityModifier = *n.particle->gravity;
            if (n.particle->loop) p->loop = *n.particle->loop;
        }
    }
    // One value for every setting, its lists emptied in between: no three lists per setting.
    ModelFieldValue v;
    auto addComponent = [&](const ComponentDesc& d, mt::GameObject& o) {
        mt::Component* c = d.cls->add(o);
        for (const FieldSetting& s : d.settings) {
            v.nodes.clear();
            v.particles.clear();
            v.bodies.clear();
            v.node = nullptr;
            v.skinned = nullptr;
            v.particle = nullptr;
            v.f = s.f;
            v.i = s.i;
            v.b = s.b;
            v.v = s.v;
            v.ease = s.ease;
            v.color = s.color;
            for (int index : s.nodes) {
                mt::GameObject* node = objects[static_cast<size_t>(index)];
                v.nodes.push_back(node);
                v.particles.push_back(node->GetComponent<mt::ParticleSystem>());
                v.bodies.push_back(node->GetComponent<mt::Rigidbody>());
            }
            if (!v.nodes.empty()) {
                v.node = v.nodes.front();
                v.skinned = v.node->GetComponent<mt::SkinnedMeshRenderer>();
                v.particle = v.node->GetComponent<mt::ParticleSystem>();
            }
            s.field->set(*c, v);
        }
    };
    for (size_t i = 0; i < _nodes.size(); ++i)
        for (const ComponentDesc& d : _nodes[i].components) addComponent(d, *objects[i]);
    addComponent(_model, *objects[0]);
    if (_holderParticle >= 0)
        if (auto* holderComponent = holder.GetComponent<ModelHolderManager>())
            holderComponent->_particle = objects[static_cast<size_t>(_holderParticle)]->GetComponent<mt::ParticleSystem>();
    objects[0]->AddComponent<ModelNodes>()->nodes.assign(objects.begin(), objects.end());
    for (size_t i = 0; i < _nodes.size(); ++i)
        if (!_nodes[i].active) objects[i]->SetActive(false);
    return objects[0];
}
