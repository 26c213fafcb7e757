/*
 * Stores local values alone and recurses through the parents for world ones, with no cache, so a
 * change high in the tree shows in its descendants at the next read and the cost grows with depth.
 * World setters run the other way: they convert through the parent and store a local value.
 * SetParent keeps the parent pointer and the parent's child list in step, and its refusal of
 * cycles is what lets the upward walks end.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace mt {

// Applied to a point, this scales first, then rotates, then moves, the same order TransformPoint
// works through by hand; change both together.
Matrix4 Transform::LocalMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

Matrix4 Transform::LocalToWorldMatrix() const {
    return _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return _parent ? glm::normalize(_parent->rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * world) : glm::normalize(world);
}

// Multiplies axis by axis, so the skew of a rotated child under an unevenly scaled parent is not
// represented.
Vector3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 p = _localPosition + _localRotation * (_localScale * local);
    return _parent ? _parent->TransformPoint(p) : p;
}

// Undoes the outermost parent first, then each level down to this one, reversing move, rotation
// and scale. An axis with zero scale has no inverse and yields 0 instead of infinity or NaN.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = glm::inverse(_localRotation) * (p - _localPosition);
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, _localScale.x), safeDiv(unrotated.y, _localScale.y),
            safeDiv(unrotated.z, _localScale.z)};
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    // A zero axis cannot be normalised, so the call leaves the transform as it was.
    if (glm::length(axis) == 0.0f) return;
    const Quaternion q = glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Parenting to itself or to a descendant would close a loop and make the upward walks endless.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
    // World values must be read before the links change, since they depend on the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent ? parent->lossyScale() : Vector3(1);
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
        // World scale 2 under a parent of world scale 4 is stored as 0.5.
        _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    _gameObject->OnParentChanged();
}

Transform* Transform::Find(std::string_view name) const {
    const size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (Transform* c : _children) {
        if (c->_gameObject->name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed deeper search moves on to the next sibling, so with two children named "a",
        // "a/b" can still be found under the second.
        if (Transform* t = c->Find(name.substr(slash + 1))) return t;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

size_t Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    const size_t from = GetSiblingIndex();
    // The parent's list holds at least this child, so size minus one cannot wrap. With A B C D,
    // moving A to 2 gives B C A D; the others keep their order.
    const size_t to = std::min(index, s.size() - 1);
    if (from < to)
        std::rotate(s.begin() + from, s.begin() + from + 1, s.begin() + to + 1);
    else if (to < from)
        std::rotate(s.begin() + to, s.begin() + from, s.begin() + from + 1);
}

}  // namespace mt
