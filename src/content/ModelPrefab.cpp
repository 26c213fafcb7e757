/*
 * Turns a model's JSON text into a checked description and builds live objects from it. Load reads
 * the text from disk and passes it to Parse, Parse makes a JSON document and passes it to Read,
 * and Read lets a Reader fill a new prefab; a failure at any of these stages comes back as null
 * with the message in `error`. Instantiate works from the finished description: first the node
 * objects, then what they carry, then the class components whose fields point at those nodes. It
 * changes nothing in the prefab, so one prefab can be built many times.
 */
#include "content/ModelPrefab.h"

#include <nlohmann/json.hpp>

#include "models/ModelNodes.h"
#include "content/ModelPrefabReader.h"
#include "content/ParticlePresets.h"
#include "models/FallenBodyHider.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/core/CappedJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

using mt::CappedJson;
using nlohmann::json;

// The preset goes first because the file's values are laid over it; an optional left unset keeps
// what the preset chose. The reader also calls this while `peak` is still 0, and then the preset's
// own particle limit stands.
void ModelPrefab::ParticleDesc::ApplyTo(mt::ParticleSystem& effect) const {
    ParticlePresets::Apply(preset, effect);
    if (color) effect.startColors = {*color};
    if (rate) effect.rateOverTime = *rate;
    if (lifetime) effect.startLifetime = *lifetime;
    if (size) effect.startSize = *size;
    if (speed) effect.startSpeed = *speed;
    if (gravity) effect.gravityModifier = *gravity;
    if (loop) effect.loop = *loop;
    // Read from a file, the peak is known: it becomes the effect's share of the model's budget.
    if (peak > 0) effect.maxParticles = peak;
}

// Both "" and "." mean the root, which the reader stores at index 0. Other paths are compared
// whole and leave out the root's own name: a lid on the root's child "body" is "body/lid".
int ModelPrefab::NodeAt(std::string_view path) const {
    if (path.empty() || path == ".") return _nodes.empty() ? -1 : 0;
    for (size_t i = 0; i < _nodes.size(); ++i)
        if (_nodes[i].path == path) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const ModelPrefab> ModelPrefab::Read(const nlohmann::json& doc, const std::string& fileName, std::string& error) {
    auto prefab = std::make_shared<ModelPrefab>();
    prefab->_file = fileName;
    // For "models/Cat.json" the slash is at 6 and the dot at 10, so the name is the 3 characters
    // from 7: "Cat". With no ".json" after the last slash, the whole rest of the string is taken.
    const size_t slash = fileName.find_last_of('/'), dot = fileName.rfind(".json");
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    prefab->_name = fileName.substr(from, dot == std::string::npos || dot < from ? std::string::npos : dot - from);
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
    // Only a message that begins with the path is reworded: its first path.size() characters give
    // way to the shown name and the rest is kept.
    if (!CappedJson::ReadFile(path, kMaxFileBytes, text, error)) {
        // Named as the game's data names it, not by the folder it happens to sit in.
        if (error.compare(0, path.size(), path) == 0) error = shownName + error.substr(path.size());
        return nullptr;
    }
    return Parse(text, shownName, error);
}

// Relies on what Read has checked: there is a root at index 0 and every stored node index is in
// range. Nothing is checked again here.
mt::GameObject* ModelPrefab::Instantiate(mt::Scene& scene, mt::GameObject& holder) const {
    std::vector<mt::GameObject*> objects(_nodes.size(), nullptr);
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& n = _nodes[i];
        mt::GameObject* o = mt::GameObject::Create(n.name, &scene);
        // The reader stores a parent before its children, so objects[n.parent] is already made
        // when a child asks for it. Only the root has parent -1 and hangs on the holder.
        mt::GameObject& parent = n.parent < 0 ? holder : *objects[static_cast<size_t>(n.parent)];
        o->transform().SetParent(&parent.transform(), false);
        o->transform().SetLocalPosition(n.position);
        o->transform().SetLocalEulerAngles(n.rotation);
        o->transform().SetLocalScale(n.scale);
        o->SetLayer(kModelLayer);
        objects[i] = o;
    }
    // Renderers, colliders, bodies and effects are added to all nodes before any class component,
    // because the field values below are found by looking these components up on the nodes.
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
            n.particle->ApplyTo(*o.AddComponent<mt::ParticleSystem>());
        }
    }
    // One value for every setting, its lists emptied in between: no three lists per setting.
    ModelFieldValue v;
    // Adds one class component and sets its fields through their table entries. `v` is shared by
    // all calls, so each setting must first clear the lists and pointers, or it would pass on the
    // references of the setting before it.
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
            // The three lists grow together, so entry i of each belongs to the same node. Whether
            // a node has the effect or body that the field needs was settled by NodeRef.
            for (int index : s.nodes) {
                mt::GameObject* node = objects[static_cast<size_t>(index)];
                v.nodes.push_back(node);
                v.particles.push_back(node->GetComponent<mt::ParticleSystem>());
                v.bodies.push_back(node->GetComponent<mt::Rigidbody>());
            }
            // A single reference is stored as a list of one, so the first entry also fills the
            // single-value members.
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
    // The model component comes after the helpers of every node, so they are already in place when
    // it is added.
    addComponent(_model, *objects[0]);
    if (_model.cls->namedByPrefab)
        if (auto* model = objects[0]->GetComponent<ModelAnimationBase>()) model->SetModelClassName(_name);
    if (_holderParticle >= 0)
        if (auto* holderComponent = holder.GetComponent<ModelHolderManager>())
            holderComponent->_particle = objects[static_cast<size_t>(_holderParticle)]->GetComponent<mt::ParticleSystem>();
    objects[0]->AddComponent<ModelNodes>()->nodes.assign(objects.begin(), objects.end());
    // Switched off last, once every component has been added and every reference set.
    for (size_t i = 0; i < _nodes.size(); ++i)
        if (!_nodes[i].active) objects[i]->SetActive(false);
    return objects[0];
}
