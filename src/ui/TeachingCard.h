#pragma once
// A card that teaches the rule a level brings, the first time the player meets it: a sentence
// and a small example drawn with the board's own cells, a hand sliding along the path to draw.
// The first touch anywhere puts it away and plays on (a touch on a cell is that cell's press, so
// the card never holds the player up); it is not shown again (kept under "Seen Cards").
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"

namespace mt {
class RectTransform;
}
class UIPlaceHolder;

class TeachingCard : public mt::Component {
public:
    // Seconds the hand takes from one cell of the example to the next.
    static constexpr float kStepSeconds = 0.6f;

    // Scene settings.
    std::string _name;
    mt::Ref<mt::GameObject> _card;  // the veil and the card
    mt::Ref<mt::RectTransform> _hand;
    std::vector<mt::Vector2> _path;  // the hand's stops, in the card's units
    std::vector<std::pair<mt::Ref<UIPlaceHolder>, int>> _cells;  // the example's cells and their ids

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Dismiss();
    bool IsShowing() const;

private:
    mt::Routine ShowExample();
    mt::Sequence _slide;
};
