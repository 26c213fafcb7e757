#include "ui/UIAnimation.h"

#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "ui/LevelPlaces.h"

namespace {

template <class G>
mt::Tween FadeGraphic(G& graphic, float alpha, float duration) {
    return mt::Tween::Fade(graphic, alpha, duration);
}

mt::ui::Image* ImageOf(const mt::Ref<mt::GameObject>& object) {
    mt::GameObject* o = object.Get();
    return o ? o->GetComponent<mt::ui::Image>() : nullptr;
}

// The element shows at its alpha again and slides back from `offset` in local space.
template <class G>
void SlideAndFadeIn(G& graphic, const mt::Vector3& offset) {
    const float alpha = graphic.color.a;
    graphic.color.a = 0;
    FadeGraphic(graphic, alpha, 1.0f);
    mt::Tween::LocalMove(graphic.transform(), offset, 0.8f).From(true).SetEase(mt::Ease::OutBounce);
}

}  // namespace

void UIAnimation::PlaySadEmojiAnimation() {
    mt::GameObject* emoji = _sadEmoji.Get();
    if (!emoji) return;
    mt::Tween::PunchRotation(emoji->transform(), {0, 0, 20}, 2.0f, 10, 1.0f).OnComplete([this] {
        if (_sadEmojiStays) return;
        if (mt::ui::Image* image = ImageOf(_sadEmoji)) FadeGraphic(*image, 0, 0.5f);
    }).SetLink(*this);
}

void UIAnimation::ResetSadEmoji() {
    mt::GameObject* emoji = _sadEmoji.Get();
    if (!emoji) return;
    mt::Tween::KillAll(emoji->transform());
    emoji->transform().SetLocalRotation(mt::Quaternion(1, 0, 0, 0));
    if (mt::ui::Image* image = ImageOf(_sadEmoji)) {
        mt::Tween::KillAll(*image);
        image->color.a = 1;
    }
}

void UIAnimation::PlayHappyEmojiAnimation() {
    if (mt::GameObject* emoji = _happyEmoji.Get()) {
        // It stays after its punch: the win screen keeps its face until the player moves on.
        mt::Tween::PunchScale(emoji->transform(), {0.25f, 0.25f, 0.25f}, 2.0f, 5, 1.0f);
    }
    if (mt::ui::Image* banner = _completedTextImage.Get()) SlideAndFadeIn(*banner, {250, 0, 0});
    if (mt::ui::Text* level = _levelText.Get()) SlideAndFadeIn(*level, {-350, 0, 0});
}

void UIAnimation::PlayOrRestartCrossAnimation() {
    CompleteAllAnimations();
    mt::ui::Image* cross = _cross.Get();
    mt::ui::Text* words = _crossText.Get();
    // Shown at once, then fading out; a later call starts it again at full opacity.
    if (cross) FadeGraphic(*cross, 1, 0);
    if (words) FadeGraphic(*words, 1, 0);
    if (cross) FadeGraphic(*cross, 0, 1.5f);
    if (words) FadeGraphic(*words, 0, 1.5f);
}

void UIAnimation::DisplayTextAnimation() {
    CompleteAllAnimations();
    if (_animationsTexts.empty()) return;
    const int index = DrawTextIndex();
    mt::GameObject* text = _animationsTexts[static_cast<size_t>(index)].Get();
    mt::ui::Image* image = ImageOf(_animationsTexts[static_cast<size_t>(index)]);
    if (!text || !image) return;
    text->transform().SetLocalScale({0, 0, 0});
    image->color = {1, 1, 1, 1};
    mt::Tween::Scale(text->transform(), 1.0f, 1.0f).SetEase(mt::Ease::OutElastic);
    FadeGraphic(*image, 0, 1.0f).SetDelay(1.0f);
}

// Any entry but the last, never the one shown before. With fewer than three entries there is
// only one candidate, so it may repeat rather than be drawn for ever.
int UIAnimation::DrawTextIndex() {
    const int candidates = static_cast<int>(_animationsTexts.size()) - 1;
    int index = mt::Random::Range(0, candidates);
    while (candidates > 1 && index == _previousRandomIndex) index = mt::Random::Range(0, candidates);
    _previousRandomIndex = index;
    return index;
}

void UIAnimation::PlaySkipBtnAnimation() {
    mt::RectTransform* rt = buttonSkip.Get();
    if (!rt) return;
    mt::Tween::AnchorPos(*rt, LevelPlaces::Play::kSkipShown, 0.5f)
        .SetEase(mt::Ease::OutBounce)
        .OnComplete([this] {
            if (mt::RectTransform* button = buttonSkip.Get())
                mt::Tween::PunchScale(button->transform(), {0, 1, 0}, 0.5f, 10, 1.0f);
        })
        .SetLink(*this);
}

void UIAnimation::CompleteAllAnimations() {
    for (const mt::Ref<mt::GameObject>& entry : _animationsTexts) {
        mt::GameObject* text = entry.Get();
        if (!text) continue;
        mt::Tween::CompleteAll(text->transform());
        if (mt::ui::Image* image = text->GetComponent<mt::ui::Image>()) mt::Tween::CompleteAll(*image);
    }
}
