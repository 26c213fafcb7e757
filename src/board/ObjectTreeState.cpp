/*
 * Takes a snapshot of whole object trees and writes it back later. Clear opens a snapshot and has
 * to come before the first Capture, because it also sets the tween mark that Restore goes by.
 * Capture walks a tree depth first and adds one record per object and per component; floats whose
 * number varies go into one shared list, where each component record keeps its start and count.
 * Restore first stops what has begun since, then puts back parents, places and transforms, and the
 * component values last. Whatever the caller lists as owned keeps its present values.
 */
#include "board/ObjectTreeState.h"

#include <algorithm>

#include "models/ModelRunState.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tween.h"

namespace {

bool Owned(std::span<const mt::Object* const> owned, const mt::Object* o) {
    return std::find(owned.begin(), owned.end(), o) != owned.end();
}

// Floats a component keeps in the shared value list.
size_t ValuesOf(const mt::Component& c) {
    // Has to count what CaptureObject will push, or the reserved room falls short and a capture
    // allocates. A skinned renderer passes both of the first two tests: 2 blend weights and 1
    // material make 2 + 4 = 6 floats.
    size_t values = 0;
    if (const auto* skinned = mt::ComponentCast<const mt::SkinnedMeshRenderer>(&c)) values += skinned->blendShapeWeights().size();
    if (const auto* mesh = mt::ComponentCast<const mt::MeshRenderer>(&c)) values += mesh->materialCount() * 4;
    if (const auto* state = mt::ComponentCast<const ModelRunState>(&c)) values += static_cast<size_t>(state->RunStateSize());
    return values;
}

}  // namespace

// The roots get the same room as the objects: each root is itself a captured object, so there can
// never be more of them.
void ObjectTreeState::Reserve(size_t objects, size_t components, size_t values) {
    _roots.reserve(objects);
    _objects.reserve(objects);
    _components.reserve(components);
    _values.reserve(values);
}

void ObjectTreeState::Clear() {
    // Tweens made after this point are the ones Restore takes back.
    _mark = mt::Tween::Mark();
    _roots.clear();
    _objects.clear();
    _components.clear();
    _values.clear();
}

// Adds to the three counters instead of setting them, so one set can sum several trees. It follows
// the same path as CaptureTree, including what a part keeps outside the tree.
void ObjectTreeState::Measure(const mt::GameObject& root, size_t& objects, size_t& components, size_t& values) {
    ++objects;
    for (const auto& c : root.components()) {
        ++components;
        values += ValuesOf(*c);
        if (const auto* state = mt::ComponentCast<const ModelRunState>(c.get()); state && state->KeptBeside())
            Measure(*state->KeptBeside(), objects, components, values);
    }
    for (const mt::Transform* child : root.transform().children())
        Measure(child->gameObject(), objects, components, values);
}

// Remembers the root as well as its contents, since Holds decides by the roots whether a tween's
// target belongs to the snapshot. A tree kept beside a part comes through here too and becomes a
// root of its own.
void ObjectTreeState::Capture(mt::GameObject& root) {
    _roots.emplace_back(&root);
    CaptureTree(root);
}

// A parent is recorded before its children, and siblings in their order; Restore relies on this
// when it sets the sibling places.
void ObjectTreeState::CaptureTree(mt::GameObject& object) {
    CaptureObject(object);
    for (mt::Transform* child : object.transform().children()) CaptureTree(child->gameObject());
    // What a part keeps outside the tree goes with it (its tweens are then stopped with the rest).
    for (const auto& c : object.components())
        if (const auto* state = mt::ComponentCast<const ModelRunState>(c.get()); state && state->KeptBeside())
            Capture(*state->KeptBeside());
}

// Climbs the parents as they are now, so an object put under a root after the capture counts too,
// although it has no record.
bool ObjectTreeState::Holds(const mt::GameObject& object) const {
    for (const mt::Transform* t = &object.transform(); t; t = t->parent())
        for (const mt::Ref<mt::GameObject>& root : _roots)
            if (root == &t->gameObject()) return true;
    return false;
}

// The kind fixes how a record is laid out and which cast is used on it, both in CaptureObject and
// in RestoreComponent. For Other only the enabled flag is kept.
ObjectTreeState::Kind ObjectTreeState::KindOf(const mt::Component& c) {
    // The skinned renderer first: it is a mesh renderer too.
    if (mt::ComponentCast<const mt::SkinnedMeshRenderer>(&c)) return Kind::Skinned;
    if (mt::ComponentCast<const mt::MeshRenderer>(&c)) return Kind::Mesh;
    if (mt::ComponentCast<const mt::SpriteRenderer>(&c)) return Kind::Sprite;
    if (mt::ComponentCast<const mt::TextMesh>(&c)) return Kind::Text;
    if (mt::ComponentCast<const mt::ParticleSystem>(&c)) return Kind::Particles;
    if (mt::ComponentCast<const mt::Rigidbody>(&c)) return Kind::Body;
    if (mt::ComponentCast<const ModelRunState>(&c)) return Kind::RunState;
    return Kind::Other;
}

void ObjectTreeState::CaptureObject(mt::GameObject& object) {
    const mt::Transform& t = object.transform();
    ObjectValues& o = _objects.emplace_back();
    o.object = &object;
    o.parent = t.parent() ? &t.parent()->gameObject() : nullptr;
    o.siblingIndex = t.GetSiblingIndex();
    o.active = object.activeSelf();
    o.position = t.localPosition();
    o.rotation = t.localRotation();
    o.scale = t.localScale();
    for (const auto& owned : object.components()) {
        mt::Component& c = *owned;
        ComponentValues& v = _components.emplace_back();
        v.component = &c;
        v.kind = KindOf(c);
        v.enabled = c.enabled();
        // An index and not a pointer, because the list may move as it grows.
        v.first = _values.size();
        switch (v.kind) {
            case Kind::Skinned:
                for (float w : static_cast<mt::SkinnedMeshRenderer&>(c).blendShapeWeights()) _values.push_back(w);
                // The weights are counted apart because the colours follow in the same run: with 2
                // weights and 1 material starting at 10, the weights take 10 and 11, the colour 12
                // to 15, and count becomes 6.
                v.weights = _values.size() - v.first;
                [[fallthrough]];
            case Kind::Mesh: {
                auto& mesh = static_cast<mt::MeshRenderer&>(c);
                for (size_t i = 0; i < mesh.materialCount(); ++i) {
                    // Read from the shared material, so that a capture does not give the renderer
                    // a copy of its own.
                    const mt::Color& colour = mesh.sharedMaterial(i).color;
                    _values.insert(_values.end(), {colour.r, colour.g, colour.b, colour.a});
                }
                break;
            }
            case Kind::Sprite:
                v.color = static_cast<mt::SpriteRenderer&>(c).color;
                break;
            case Kind::Text: {
                auto& text = static_cast<mt::TextMesh&>(c);
                v.color = text.color;
                v.text.assign(text.text);
                break;
            }
            case Kind::Particles: {
                auto& p = static_cast<mt::ParticleSystem&>(c);
                v.flagA = p.isPlaying();
                v.rate = p.rateOverTime;
                v.lifetime = p.startLifetime;
                break;
            }
            case Kind::Body: {
                auto& body = static_cast<mt::Rigidbody&>(c);
                // The flags and the vectors a and b are shared between kinds, so RestoreComponent
                // has to read them back with the same meaning.
                v.flagA = body.useGravity;
                v.flagB = body.isKinematic;
                v.a = body.velocity;
                v.b = body.angularVelocity;
                break;
            }
            case Kind::RunState: {
                const auto& state = dynamic_cast<const ModelRunState&>(c);
                float kept[ModelRunState::kMostValues] = {};
                // Clamped to the buffer, so the insert below never reads outside it whatever size
                // the part reports.
                const int n = std::clamp(state.RunStateSize(), 0, ModelRunState::kMostValues);
                state.SaveRunState(kept);
                _values.insert(_values.end(), kept, kept + n);
                break;
            }
            case Kind::Other:
                break;
        }
        v.count = _values.size() - v.first;
    }
}

// The order matters: tweens, routines and delayed calls end first, so that none of them writes
// over the values put back afterwards.
void ObjectTreeState::Restore(std::span<const mt::Object* const> owned) const {
    mt::Tween::TakeBackMadeAfter(_mark, [this](const mt::Object& target) {
        // A tween's target may be an object or one of its components; a component is traced to its
        // object, and a target that is neither is left alone.
        const auto* object = dynamic_cast<const mt::GameObject*>(&target);
        if (const auto* component = object ? nullptr : dynamic_cast<const mt::Component*>(&target))
            object = &component->gameObject();
        return object && Holds(*object);
    });
    for (const ObjectValues& o : _objects)
        if (mt::GameObject* object = o.object.Get())
            for (const auto& c : object->components()) {
                // Done for owned objects as well; the owned list only protects values.
                c->StopAllCoroutines();
                c->CancelInvoke();
            }
    // Parents first, then each object's place among its siblings in the order they were taken
    // (depth first, so the earlier places are settled when a later one is set).
    for (const ObjectValues& o : _objects) {
        mt::GameObject* object = o.object.Get();
        if (!object || Owned(owned, object)) continue;
        mt::GameObject* parent = o.parent.Get();
        mt::Transform* parentTransform = parent ? &parent->transform() : nullptr;
        if (object->transform().parent() != parentTransform) object->transform().SetParent(parentTransform, false);
    }
    for (const ObjectValues& o : _objects) {
        mt::GameObject* object = o.object.Get();
        if (!object || Owned(owned, object)) continue;
        mt::Transform& t = object->transform();
        t.SetSiblingIndex(o.siblingIndex);
        // A tween still playing on the object keeps control of its transform, while parent, place
        // and active state are put back all the same.
        if (!mt::Tween::IsPlayingOn(*object)) t.RestoreLocal(o.position, o.rotation, o.scale);
        if (object->activeSelf() != o.active) object->SetActive(o.active);
    }
    for (const ComponentValues& c : _components) RestoreComponent(c, owned);
}

void ObjectTreeState::RestoreComponent(const ComponentValues& v, std::span<const mt::Object* const> owned) const {
    mt::Component* c = v.component.Get();
    // Skips the component as a whole, its enabled flag included, when it is gone, owned or still
    // animated by a tween.
    if (!c || Owned(owned, c) || mt::Tween::IsPlayingOn(*c)) return;
    if (c->enabled() != v.enabled) c->SetEnabled(v.enabled);
    const float* values = _values.data() + v.first;
    switch (v.kind) {
        case Kind::Skinned: {
            auto& skinned = static_cast<mt::SkinnedMeshRenderer&>(*c);
            const size_t weights = skinned.blendShapeWeights().size();
            // Bounded by both counts, in case the mesh now has fewer or more weights than at the
            // capture.
            for (size_t i = 0; i < weights && i < v.weights; ++i) skinned.SetBlendShapeWeight(static_cast<int>(i), values[i]);
            // Moves past the weights as they were stored, so that the colours below start at index
            // 0 just as for a plain mesh.
            values += v.weights;
            [[fallthrough]];
        }
        case Kind::Mesh: {
            auto& mesh = static_cast<mt::MeshRenderer&>(*c);
            // Each slot is four floats: a count of 6 with 2 weights leaves one colour. For a plain
            // mesh weights is 0.
            const size_t slots = (v.count - v.weights) / 4;
            for (size_t i = 0; i < slots && i < mesh.materialCount(); ++i) {
                const mt::Color colour{values[4 * i], values[4 * i + 1], values[4 * i + 2], values[4 * i + 3]};
                // Only a colour that changed takes the renderer's own copy of a shared material.
                if (mesh.sharedMaterial(i).color != colour) mesh.material(i).color = colour;
            }
            break;
        }
        case Kind::Sprite:
            static_cast<mt::SpriteRenderer&>(*c).color = v.color;
            break;
        case Kind::Text: {
            auto& text = static_cast<mt::TextMesh&>(*c);
            text.color = v.color;
            if (text.text != v.text) text.text = v.text;
            break;
        }
        case Kind::Particles: {
            auto& p = static_cast<mt::ParticleSystem&>(*c);
            p.rateOverTime = v.rate;
            p.startLifetime = v.lifetime;
            // What flew off since leaves with the undone moment.
            p.Stop(true);
            // Comes after the stop, so a system that played at the capture starts again and one
            // started since stays stopped.
            if (v.flagA) p.Play();
            break;
        }
        case Kind::Body: {
            auto& body = static_cast<mt::Rigidbody&>(*c);
            body.useGravity = v.flagA;
            body.isKinematic = v.flagB;
            body.velocity = v.a;
            body.angularVelocity = v.b;
            break;
        }
        case Kind::RunState:
            // Only a bare pointer is passed, so LoadRunState must read the values in the order
            // SaveRunState wrote them, and no more than were kept.
            dynamic_cast<ModelRunState&>(*c).LoadRunState(values);
            break;
        case Kind::Other:
            break;
    }
}
