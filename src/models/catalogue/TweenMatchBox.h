#pragma once
// A matchbox on which a match is struck and lit; the lit match then moves to an end pose and is thrown off under physics.
#include <string_view>
#include <vector>

#include "models/ModelAnimationBase.h"
#include "models/ModelField.h"
#include "platform/render/ParticleSystem.h"

class TweenMatchBox : public ModelAnimationBase {
public:
    static constexpr std::string_view kClassName = "TweenMatchBox";
    static const std::vector<ModelField>& Fields();

    // Scene settings.
    mt::Ref<mt::GameObject> _stickAtMatchBox;  // the match (a body); shown first
    mt::Ref<mt::GameObject> _stickFire;        // the flame on the match
    mt::Ref<mt::GameObject> _placeHolderCollider;  // a collider of the prefab, switched off at the throw
    mt::Ref<mt::ParticleSystem> _sparkleParticle;  // sparks of the strike
    mt::Ref<mt::ParticleSystem> _fireParticle;     // the flame
    mt::Ref<mt::GameObject> _firstAnimationStick;  // the strike point
    mt::Ref<mt::GameObject> _finalStickTransformOfLastStartAnimation;  // the match's end pose
    mt::Ref<mt::GameObject> _finalFireTransformOfLastStartAnimation;   // the flame's end local pose

    // Gravity on, an impulse force and torque: from here the physics world has the match.
    void ThrowAway(mt::GameObject& object);
    void Update() override;
    mt::Vector3 _punch{0, 60, 0};
    int _vibtro = 4;

protected:
    void InitializeAllGlobalVariables() override;
    void InitializeSequenceMouseDown() override;
    void InitializeSequenceMouseDownRewind() override;
    void InitializeSequenceStartFirst() override;
    void InitializeSequenceStartLast() override;

private:
    mt::Vector3 _orginalRotation{0};
    mt::Vector3 _finalStartLastPosition{0};
    mt::Vector3 _finalStartLastRotation{0};
    float _thrownFromY = 0;
    bool _thrown = false;

    void AppendFirstParticleAnimation(mt::ParticleSystem& particle, float seconds);
    void DisablePlaceHolderCollider();
};
