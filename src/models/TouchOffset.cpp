#include "models/TouchOffset.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace {
// Degrees read back in [0, 360) as a signed turn.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
}  // namespace

TouchOffset& TouchOffset::On(mt::GameObject& node) {
    TouchOffset* layer = node.GetComponent<TouchOffset>();
    if (!layer) layer = node.AddComponent<TouchOffset>();
    // Made here too: a component added to a node that has not woken yet wakes later.
    layer->MakeStandIn();
    return *layer;
}

void TouchOffset::Awake() { MakeStandIn(); }

void TouchOffset::MakeStandIn() {
    // Beside the scene's objects, not under the node: it is no part of the model.
    if (!_standIn.Get()) _standIn = mt::GameObject::Create(gameObject().name() + " (touch)", gameObject().scene());
}

mt::Transform& TouchOffset::standIn() const { return _standIn.Get() ? _standIn->transform() : transform(); }

void TouchOffset::OnDestroy() {
    if (mt::GameObject* o = _standIn.Get()) mt::GameObject::Destroy(o);
}

void TouchOffset::SaveRunState(float* out) const {
    const float values[11] = {_applied ? 1.0f : 0.0f, _position.x, _position.y, _position.z, _turn.w, _turn.x,
                              _turn.y, _turn.z, _scale.x, _scale.y, _scale.z};
    std::copy(values, values + 11, out);
}

void TouchOffset::LoadRunState(const float* in) {
    _applied = in[0] != 0;
    _position = {in[1], in[2], in[3]};
    _turn = mt::Quaternion(in[4], in[5], in[6], in[7]);
    _scale = {in[8], in[9], in[10]};
}

void TouchOffset::Remove() {
    if (!_applied) return;
    _applied = false;
    mt::Transform& t = transform();
    t.SetLocalPosition(t.localPosition() - _position);
    t.SetLocalRotation(glm::inverse(_turn) * t.localRotation());
    t.SetLocalScale(t.localScale() - _scale);
}

void TouchOffset::Bake() {
    _applied = false;
    if (mt::GameObject* o = _standIn.Get()) {
        o->transform().SetLocalPosition(mt::Vector3(0));
        o->transform().SetLocalEulerAngles(mt::Vector3(0));
        o->transform().SetLocalScale(mt::Vector3(1));
    }
}

void TouchOffset::Refresh() {
    Remove();
    const mt::GameObject* o = _standIn.Get();
    if (!o) return;
    const mt::Transform& s = o->transform();
    const mt::Vector3 e = s.localEulerAngles();
    const mt::Vector3 turn{Signed(e.x), Signed(e.y), Signed(e.z)};
    _position = s.localPosition();
    _scale = s.localScale() - mt::Vector3(1);
    if (_position == mt::Vector3(0) && _scale == mt::Vector3(0) && glm::length(turn) < 1e-4f) return;
    // The reaction adds its angles to the node's own, as a punch of the node itself would.
    mt::Transform& t = transform();
    const mt::Quaternion base = t.localRotation();
    const mt::Quaternion shown = mt::EulerToQuaternion(t.localEulerAngles() + turn);
    _turn = shown * glm::inverse(base);
    t.SetLocalPosition(t.localPosition() + _position);
    t.SetLocalRotation(shown);
    t.SetLocalScale(t.localScale() + _scale);
    _applied = true;
}
