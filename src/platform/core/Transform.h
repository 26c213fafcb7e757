#pragma once
// Placement of a GameObject: local position, rotation and scale under an optional parent.
// World values are derived from the parent chain on demand.
#include <span>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/SmallVector.h"

namespace mt {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}

    GameObject& gameObject() const { return *_gameObject; }

    // Local placement.
    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) { _localPosition = p; }
    const Quaternion& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) { _localRotation = glm::normalize(q); }
    // Back to values read from a transform: no normalising, so they come back bit for bit.
    void RestoreLocal(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
        _localPosition = position;
        _localRotation = rotation;
        _localScale = scale;
    }
    Vector3 localEulerAngles() const { return QuaternionToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        // No turn is the usual case in built scenes: skip the trigonometry (the result is the same).
        _localRotation = degrees == Vector3(0) ? Quaternion(1, 0, 0, 0) : EulerToQuaternion(degrees);
    }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) { _localScale = s; }

    // World placement.
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
    Vector3 lossyScale() const;

    Matrix4 LocalMatrix() const;
    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }

    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(_localRotation * EulerToQuaternion(eulerDegrees)); }
    // Turns the object about a world point and axis, moving and rotating it.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // With keepWorld the object stays where it is in the world; otherwise its local values stay.
    void SetParent(Transform* parent, bool keepWorld = true);
    size_t childCount() const { return _children.size(); }
    Transform* GetChild(size_t i) const { return _children[i]; }
    std::span<Transform* const> children() const { return _children.span(); }
    // Direct child by name; a path with '/' walks down several levels.
    Transform* Find(std::string_view name) const;
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;
    size_t GetSiblingIndex() const;
    // Moves it to that place among its siblings (the last place when past the end).
    void SetSiblingIndex(size_t index);

private:
    friend class GameObject;
    void DetachFromParent();

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    SmallVector<Transform*, 6> _children;  // a cell has six
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
};

}  // namespace mt
