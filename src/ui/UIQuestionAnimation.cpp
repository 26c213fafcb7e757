/*
 * Runs one half-second bouncing scale tween to 1 on Start.
 */
#include "ui/UIQuestionAnimation.h"

#include "platform/tween/Tween.h"

void UIQuestionAnimation::Start() { mt::Tween::Scale(transform(), 1.0f, 0.5f).SetEase(mt::Ease::OutBounce); }
