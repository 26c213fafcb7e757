#pragma once
// One field of a model class as a prefab file may set it: its name, its kind, and how to store
// a checked value into the component. Each class lists its fields once (a static table), and
// the prefab reader checks every name and type in a file against that table.
//
//   std::vector<ModelField> TweenHoney::Fields() {
//       return ModelField::ForModel({
//           ModelField::Node("_hiveAtHoney", &TweenHoney::_hiveAtHoney),
//           ...
//       });
//   }
#include <functional>
#include <string>
#include <vector>

#include "models/ModelPose.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace mt {
class ParticleSystem;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace mt

enum class ModelFieldKind {
    Float,        // a JSON number
    Int,          // a whole JSON number
    Bool,         // true or false
    Vector3,      // [x, y, z]
    Ease,         // an ease by name ("OutBounce")
    Color,        // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)], as a mesh's colour
    Node,         // a node path inside the prefab (a pose is one too)
    NodeList,     // an array of node paths
    SkinnedMesh,  // a node path to a node whose mesh has a blend shape
    Particle,     // a node path to a node with a particle effect
    ParticleList, // an array of paths to nodes with particle effects
    BodyList,     // an array of paths to nodes with a rigid body
};

// A checked value, ready to store.
struct ModelFieldValue {
    float f = 0;
    int i = 0;
    bool b = false;
    mt::Vector3 v{0};
    mt::Ease ease = mt::Ease::Linear;
    mt::Color color{1, 1, 1, 1};
    mt::GameObject* node = nullptr;
    std::vector<mt::GameObject*> nodes;
    mt::SkinnedMeshRenderer* skinned = nullptr;
    mt::ParticleSystem* particle = nullptr;
    std::vector<mt::ParticleSystem*> particles;
    std::vector<mt::Rigidbody*> bodies;
};

struct ModelField {
    std::string name;
    ModelFieldKind kind = ModelFieldKind::Float;
    // References the class cannot work without: a prefab must set them.
    bool required = false;
    // Fewest entries of a node list.
    int minCount = 0;
    // Range of numbers (each component of a vector).
    float min = -10000.0f, max = 10000.0f;
    std::function<void(mt::Component&, const ModelFieldValue&)> set;
    // A list indexed in step with another list field of the class: it must have at least as
    // many entries as that one (empty: no such rule).
    std::string atLeastAs;

    bool IsReference() const { return kind >= ModelFieldKind::Node; }
    bool IsList() const {
        return kind == ModelFieldKind::NodeList || kind == ModelFieldKind::ParticleList || kind == ModelFieldKind::BodyList;
    }
    // The same field, read in step with the list field `other`.
    ModelField AtLeastAs(std::string other) && {
        atLeastAs = std::move(other);
        return std::move(*this);
    }

    template <class C>
    static ModelField Float(std::string name, float C::*member, float min = -10000.0f, float max = 10000.0f) {
        return {std::move(name), ModelFieldKind::Float, false, 0, min, max,
                [member](mt::Component& c, const ModelFieldValue& v) { static_cast<C&>(c).*member = v.f; }};
    }
    template <class C>
    static ModelField Int(std::string name, int C::*member, int min = -1000, int max = 1000) {
        return {std::move(name), ModelFieldKind::Int, false, 0, static_cast<float>(min), static_cast<float>(max),
                [member](mt::Component& c, const ModelFieldValue& v) { static_cast<C&>(c).*member = v.i; }};
    }
    template <class C>
    static ModelField Bool(std::string name, bool C::*member) {
        return {std::move(name), ModelFieldKind::Bool, false, 0, 0, 1,
                [member](mt::Component& c, const ModelFieldValue& v) { static_cast<C&>(c).*member = v.b; }};
    }
    template <class C>
    static ModelField Vector3(std::string name, mt::Vector3 C::*member, float min = -10000.0f, float max = 10000.0f) {
        return {std::move(name), ModelFieldKind::Vector3, false, 0, min, max,
                [member](mt::Component& c, const ModelFieldValue& v) { static_cast<C&>(c).*member = v.v; }};
    }
    template <class C>
    static ModelField EaseName(std::string name, mt::Ease C::*member) {
        return {std::move(name), ModelFieldKind::Ease, false, 0, 0, 0,
                [member](mt::Component& c, const ModelFieldValue& v) { static_cast<C&>(c).*member = v.ease; }};
    }
    template <class C>
    static ModelField ColorValue(std::string name, mt::Color C::*member) {
        return {std::move(name), ModelFieldKind::Color, false, 0, 0, 1,
                [member](mt::Component& c, const ModelFieldValue& v) { static_cast<C&>(c).*member = v.color; }};
    }
    template <class C>
    static ModelField Node(std::string name, mt::Ref<mt::GameObject> C::*member, bool required = true) {
        return {std::move(name), ModelFieldKind::Node, required, 0, 0, 0,
                [member](mt::Component& c, const ModelFieldValue& v) { static_cast<C&>(c).*member = v.node; }};
    }
    // A node whose placement the model reads when it starts (ModelPose): an end pose, a waypoint.
    template <class C>
    static ModelField Pose(std::string name, ModelPose C::*member, bool required = true) {
        return {std::move(name), ModelFieldKind::Node, required, 0, 0, 0,
                [member](mt::Component& c, const ModelFieldValue& v) {
                    C& model = static_cast<C&>(c);
                    (model.*member).node = v.node;
                    model.CapturePoseAtStart(model.*member);
                }};
    }
    template <class C>
    static ModelField NodeList(std::string name, std::vector<mt::Ref<mt::GameObject>> C::*member, int minCount,
                               bool required = true) {
        return {std::move(name), ModelFieldKind::NodeList, required, minCount, 0, 0,
                [member](mt::Component& c, const ModelFieldValue& v) {
                    auto& list = static_cast<C&>(c).*member;
                    list.clear();
                    for (mt::GameObject* o : v.nodes) list.emplace_back(o);
                }};
    }
    template <class C>
    static ModelField SkinnedMesh(std::string name, mt::Ref<mt::SkinnedMeshRenderer> C::*member, bool required = true) {
        return {std::move(name), ModelFieldKind::SkinnedMesh, required, 0, 0, 0,
                [member](mt::Component& c, const ModelFieldValue& v) { static_cast<C&>(c).*member = v.skinned; }};
    }
    template <class C>
    static ModelField Particle(std::string name, mt::Ref<mt::ParticleSystem> C::*member, bool required = true) {
        return {std::move(name), ModelFieldKind::Particle, required, 0, 0, 0,
                [member](mt::Component& c, const ModelFieldValue& v) { static_cast<C&>(c).*member = v.particle; }};
    }

    template <class C>
    static ModelField ParticleList(std::string name, std::vector<mt::Ref<mt::ParticleSystem>> C::*member, int minCount,
                                   bool required = true) {
        return {std::move(name), ModelFieldKind::ParticleList, required, minCount, 0, 0,
                [member](mt::Component& c, const ModelFieldValue& v) {
                    auto& list = static_cast<C&>(c).*member;
                    list.clear();
                    for (mt::ParticleSystem* p : v.particles) list.emplace_back(p);
                }};
    }
    template <class C>
    static ModelField BodyList(std::string name, std::vector<mt::Ref<mt::Rigidbody>> C::*member, int minCount,
                               bool required = true) {
        return {std::move(name), ModelFieldKind::BodyList, required, minCount, 0, 0,
                [member](mt::Component& c, const ModelFieldValue& v) {
                    auto& list = static_cast<C&>(c).*member;
                    list.clear();
                    for (mt::Rigidbody* b : v.bodies) list.emplace_back(b);
                }};
    }

    // The base's fields (four durations and the usual touch), then the class's own.
    static std::vector<ModelField> ForModel(std::vector<ModelField> own) {
        std::vector<ModelField> all = BaseFields();
        for (ModelField& f : own) all.push_back(std::move(f));
        return all;
    }
    // The durations every model has (seconds), and the usual touch's punch and shakes.
    static std::vector<ModelField> BaseFields();
};
