/*
 * Decides once, at the start, whether the card shows, then loops a hand over the example until a
 * press dismisses it. Start asks SeenCards, ShowExample fills the cells and builds the loop held
 * in _slide, and Dismiss records the card, stops the loop and hides it.
 */
#include "ui/TeachingCard.h"

#include "board/UIPlaceHolder.h"
#include "level/SeenCards.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

void TeachingCard::Start() {
    mt::GameObject* card = _card.Get();
    if (!card) return;
    // A card without a name never shows.
    const bool show = !_name.empty() && !SeenCards::Seen(_name);
    card->SetActive(show);
    if (show) StartCoroutine(ShowExample());
}

void TeachingCard::Update() {
    if (mt::Input::GetMouseButtonDown(0)) Dismiss();
}

void TeachingCard::OnDestroy() { _slide.Kill(); }

mt::Routine TeachingCard::ShowExample() {
    // The board gives its ids their colours and, with large numbers, their values a moment in.
    co_await mt::WaitForSeconds(0.05f);
    for (auto& [copy, id] : _cells)
        if (UIPlaceHolder* c = copy.Get()) c->SetPlaceHolderId(id);
    mt::RectTransform* hand = _hand.Get();
    if (!hand || _path.empty()) co_return;
    hand->anchoredPosition = _path.front();
    _slide = mt::Sequence::Create().SetLink(*this);
    _slide.AppendInterval(0.4f);
    // Starts at 1 because the hand already stands on stop 0. With three stops a pass takes 0.4 + 2
    // x 0.6 + 0.6 = 2.2 seconds.
    for (size_t i = 1; i < _path.size(); ++i) _slide.Append(mt::Tween::AnchorPos(*hand, _path[i], kStepSeconds).SetEase(mt::Ease::InOutSine));
    _slide.AppendInterval(0.6f);
    _slide.AppendCallback([this] {
        if (mt::RectTransform* h = _hand.Get()) h->anchoredPosition = _path.front();
    });
    _slide.SetLoops(-1);
}

void TeachingCard::Dismiss() {
    mt::GameObject* card = _card.Get();
    // Update calls this on every press, so a card already hidden must return before anything is
    // recorded.
    if (!card || !card->activeSelf()) return;
    SeenCards::See(_name);
    _slide.Kill();
    card->SetActive(false);
}

bool TeachingCard::IsShowing() const {
    const mt::GameObject* card = _card.Get();
    return card && card->activeInHierarchy();
}
