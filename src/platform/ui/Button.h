#pragma once
// A pressable interface element. The event system calls Click when a press that began on the
// button is released over it; onClick then runs its handlers. While held, the button sinks by
// pressedOffset (a move of its Transform's local position, so tweens of its anchored position,
// scale and colour are left alone).
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace mt::ui {

class Button : public Component {
public:
    Button();
    ~Button() override;

    // False: presses land on the button (nothing beneath gets them) but do nothing.
    bool interactable = true;
    Event<> onClick;
    Vector2 pressedOffset{0, -10};  // canvas units

    // Runs onClick when interactable and active.
    void Click();
    bool CanClick() const;

    void SetPressedLook(bool pressed);
    bool pressedLook() const { return _pressedLook; }

    RectTransform* rectTransform() const;
    // Screen bounds in pixels (bottom-left origin) of the button's rectangle.
    bool ScreenRect(Rect& out) const;
    // Its centre lies on the screen, where a finger can reach it.
    bool IsOnScreen() const;

    void OnDisable() override { SetPressedLook(false); }

    // The active button whose object has this name (letter case ignored), or null.
    static Button* Find(std::string_view name);
    static const std::vector<Button*>& all();

private:
    bool _pressedLook = false;
};

}  // namespace mt::ui
