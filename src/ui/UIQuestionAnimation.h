#pragma once
// Pops a question mark in when its object first shows: from the scale the scene gave it to 1.
#include "platform/core/Component.h"

class UIQuestionAnimation : public mt::Component {
public:
    void Start() override;
};
