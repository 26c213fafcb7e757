#pragma once
// A matchbox on which a match is struck and lit; the lit match then moves to an end pose and is thrown off under physics.
#include "models/ModelAnimationBase.h"
#include "models/ThrownPart.h"
#include "platform/render/ParticleSystem.h"

class TweenMatchBox : public ModelAnimationBase, public ThrownPart {
public:
    static std::vector<ModelField> Fields();

    mt::Ref<mt::GameObject> _stickAtMatchBox;  // the match (a body); shown first
    mt::Ref<mt::GameObject> _stickFire;        // the flame on the match
    mt::Ref<mt::GameObject> _placeHolderCollider;  // a collider of the prefab, switched off at the throw
    mt::Ref<mt::ParticleSystem> _sparkleParticle;  // sparks of the strike
    mt::Ref<mt::ParticleSystem> _fireParticle;     // the flame
    mt::Ref<mt::GameObject> _firstAnimationStick;  // the strike point
    ModelPose _finalStickTransformOfLastStartAnimation;  // the match's end pose
    mt::Ref<mt::GameObject> _finalFireTransformOfLastStartAnimation;   // the flame's end local pose

    // Gravity on, an impulse force and torque: from here the physics world has the match.
    void ThrowAway(mt::GameObject& object);
    void Update() override;

protected:
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    void AppendFirstParticleAnimation(mt::ParticleSystem& particle, float seconds);
    void DisablePlaceHolderCollider();
};
