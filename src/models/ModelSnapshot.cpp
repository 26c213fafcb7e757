/*
 * Copies the state of a list of nodes into plain records and later writes it back. Take fills the
 * records and sets the taken mark; Restore only reads them, so one snapshot can be put back again
 * and again. Objects are held by reference and looked up at restore time, and one that is gone by
 * then is skipped. Nodes that were not in the list given to Take are left as they are.
 */
#include "models/ModelSnapshot.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

void ModelSnapshot::Take(const std::vector<mt::GameObject*>& nodes) {
    // A second Take replaces the first; the two are not merged.
    _nodes.clear();
    _nodes.reserve(nodes.size());
    for (mt::GameObject* o : nodes) {
        Node n;
        const mt::Transform& t = o->transform();
        n.object = o;
        n.parent = t.parent() ? &t.parent()->gameObject() : nullptr;
        // Placement is kept relative to the parent, so it only means the same under the parent
        // recorded above.
        n.position = t.localPosition();
        n.rotation = t.localRotation();
        n.scale = t.localScale();
        n.active = o->activeSelf();
        if (const auto* r = o->GetComponent<mt::MeshRenderer>())
            for (size_t i = 0; i < r->materialCount(); ++i) n.colors.push_back(r->sharedMaterial(i).color);
        if (const auto* s = o->GetComponent<mt::SkinnedMeshRenderer>()) n.weights = s->blendShapeWeights();
        if (const auto* p = o->GetComponent<mt::ParticleSystem>()) {
            n.hasParticle = true;
            n.playing = p->isPlaying();
            n.rate = p->rateOverTime;
            n.lifetime = p->startLifetime;
        }
        if (const auto* b = o->GetComponent<mt::Rigidbody>()) {
            n.hasBody = true;
            n.gravity = b->useGravity;
            n.velocity = b->velocity;
            n.spin = b->angularVelocity;
        }
        if (const auto* c = o->GetComponent<mt::Collider>()) {
            n.hasCollider = true;
            n.colliderOn = c->enabled();
        }
        _nodes.push_back(std::move(n));
    }
    // Set even for an empty list, so taken() tells a snapshot of nothing from none at all.
    _taken = true;
}

void ModelSnapshot::Restore() const {
    // In the order taken, so a part goes back under its parent once that is back in place.
    for (const Node& n : _nodes) {
        mt::GameObject* o = n.object.Get();
        if (!o) continue;
        mt::Transform& t = o->transform();
        mt::GameObject* parent = n.parent.Get();
        mt::Transform* parentTransform = parent ? &parent->transform() : nullptr;
        // The parent goes first, since the local values written next are relative to it.
        if (t.parent() != parentTransform) t.SetParent(parentTransform, false);
        t.SetLocalPosition(n.position);
        t.SetLocalRotation(n.rotation);
        t.SetLocalScale(n.scale);
        if (o->activeSelf() != n.active) o->SetActive(n.active);
        // Only colours that differ are written. With two colours kept and three materials now, the
        // third is left alone.
        if (auto* r = o->GetComponent<mt::MeshRenderer>())
            for (size_t i = 0; i < n.colors.size() && i < r->materialCount(); ++i)
                if (!(r->sharedMaterial(i).color == n.colors[i])) r->material(i).color = n.colors[i];
        if (auto* s = o->GetComponent<mt::SkinnedMeshRenderer>())
            for (size_t i = 0; i < n.weights.size(); ++i) s->SetBlendShapeWeight(static_cast<int>(i), n.weights[i]);
        // An effect added since Take has no record; without the hasParticle test it would get the
        // default rate of 0.
        if (auto* p = o->GetComponent<mt::ParticleSystem>(); p && n.hasParticle) {
            p->rateOverTime = n.rate;
            p->startLifetime = n.lifetime;
            // Play and Stop are called only on a mismatch, so an effect already in the right state
            // is not started over.
            if (n.playing && !p->isPlaying()) p->Play();
            if (!n.playing && p->isPlaying()) p->Stop(true);
        }
        if (auto* b = o->GetComponent<mt::Rigidbody>(); b && n.hasBody) {
            b->useGravity = n.gravity;
            b->velocity = n.velocity;
            b->angularVelocity = n.spin;
        }
        if (auto* c = o->GetComponent<mt::Collider>(); c && n.hasCollider) c->SetEnabled(n.colliderOn);
    }
}
