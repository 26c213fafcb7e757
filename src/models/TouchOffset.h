#pragma once
// A touch reaction laid over whatever else moves a node. The reaction's tweens play on a stand-in
// object (its offset: position and Euler angles from zero, scale from one), and each frame the
// offset is taken off the node before the tweens and scenes run and put back on after them. So a
// scene that turns or moves the node meanwhile (a start scene, a tilt) keeps all it does, and when
// the reaction ends the node is exactly where the scene left it.
#include "models/ModelRunState.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace mt {
class GameObject;
class Transform;
}  // namespace mt

class TouchOffset : public mt::Component, public ModelRunState {
public:
    // The node's offset layer, made on first use; tweens of the touch reaction target its stand-in.
    static TouchOffset& On(mt::GameObject& node);
    mt::Transform& standIn() const;

    // The node as the scenes have it, without the offset (what a scene would capture).
    void Remove();
    // Keeps the node where it shows now and zeroes the offset (a rewind turns back from there).
    void Bake();

    // Shows the node with the stand-in's offset now (after the tweens, or at once when a
    // reaction is completed or restarted between frames).
    void Refresh();

    void Awake() override;
    void Update() override { Remove(); }
    void LateUpdate() override { Refresh(); }
    void OnDestroy() override;

    // What is laid over the node now, and the stand-in the reaction's tweens move.
    int RunStateSize() const override { return 11; }
    void SaveRunState(float* out) const override;
    void LoadRunState(const float* in) override;
    mt::GameObject* KeptBeside() const override { return _standIn.Get(); }

private:
    void MakeStandIn();

    mt::Ref<mt::GameObject> _standIn;
    bool _applied = false;
    mt::Vector3 _position{0};
    mt::Quaternion _turn{1, 0, 0, 0};  // in the parent's frame, before the node's own rotation
    mt::Vector3 _scale{0};
};
