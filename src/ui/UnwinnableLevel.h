#pragma once
// A level no line of merges can win (a level code, an editor board, a level file) would play
// for ever: no merge fails it. Once the board is set out, the puzzle library judges it from the
// start, within a time cap (a board it cannot finish judging in time is left alone); one it
// proves lost says "This level cannot be won" and slides the skip button in.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class HintManager;
class UIAnimation;

class UnwinnableLevel : public mt::Component {
public:
    static constexpr float kJudgeAfterSeconds = 0.02f;  // the board's ids and neighbours are set by 0.01 s
    static constexpr int kJudgeMilliseconds = 50;

    // Scene settings: the board's reader, the words' panel and the skip button's animation.
    mt::Ref<HintManager> _hint;
    mt::Ref<mt::GameObject> _panel;
    mt::Ref<UIAnimation> _uiAnimation;

    void Start() override;
    bool judgedLost() const { return _lost; }

private:
    mt::Routine Judge();
    bool _lost = false;
};
