/*
 * Shows a bowl and makes a cake hop to a landing place, where it is squashed and springs back. The
 * plate itself turns only in the shared touch and rewind, the latter aiming at the rotation stored
 * by setup.
 */
#include "models/catalogue/TweenPlate.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenPlate::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_bowlAtPlate", &TweenPlate::_bowlAtPlate),
        ModelField::Node("_cake", &TweenPlate::_cake),
        ModelField::Node("_firstAnimationCake", &TweenPlate::_firstAnimationCake),
        ModelField::Vector3("_punch", &TweenPlate::_punch),
        ModelField::Int("_vibtro", &TweenPlate::_vibtro),
    });
    return fields;
}

void TweenPlate::InitializeAllGlobalVariables() { _orginalRotation = transform().eulerAngles(); }

void TweenPlate::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenPlate::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

// 1 s: the hop, the squash, and the elastic spring back to its height.
void TweenPlate::InitializeSequenceStartFirst() {
    mt::GameObject* cake = _cake.Get();
    mt::GameObject* landing = _firstAnimationCake.Get();
    // The cake and its landing place are required; without either the sequence stays empty. The
    // bowl is optional and is looked up when the callback runs.
    if (!cake || !landing) return;
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([this] {
        if (mt::GameObject* b = _bowlAtPlate.Get()) b->SetActive(true);
    });
    s.Append(mt::Tween::Jump(cake->transform(), landing->transform().position(), 1.0f, 0, 0.25f));
    // The two scale steps cancel out: a height scale of 1.0 goes to 0.7 and back to 1.0,
    // overshooting on the way because of the elastic ease.
    s.Append(mt::Tween::BlendableScaleBy(cake->transform(), {0, -0.3f, 0}, 0.25f));
    s.Append(mt::Tween::BlendableScaleBy(cake->transform(), {0, 0.3f, 0}, 0.5f).SetEase(mt::Ease::OutElastic));
}

// Adds no steps: nothing here moves or hides in the last start.
void TweenPlate::InitializeSequenceStartLast() {}
