/*
 * Keeps a list of the live buttons and gives each its click, its pressed look and its bounds on
 * screen. Constructors and destructors maintain the list that Find searches. Whoever handles the
 * pointer sets the pressed look and calls Click, which checks CanClick again before running the
 * handlers.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace mt::ui {
namespace {

std::vector<Button*>& Buttons() {
    static std::vector<Button*> buttons;
    return buttons;
}

// The sizes are compared first so std::equal can't read past b. The casts matter because
// std::tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

Button::Button() { Buttons().push_back(this); }
Button::~Button() { std::erase(Buttons(), this); }
const std::vector<Button*>& Button::all() { return Buttons(); }

bool Button::CanClick() const { return interactable && isActiveAndEnabled() && !destroyed(); }

void Button::Click() {
    if (!CanClick()) return;
    onClick.Invoke();
}

// The early return keeps the offset from being applied twice. Release subtracts the current
// pressedOffset, so it must not change while the button is down, or the resting place shifts.
void Button::SetPressedLook(bool pressed) {
    if (pressed == _pressedLook) return;
    _pressedLook = pressed;
    Transform& t = transform();
    const Vector3 offset(pressedOffset, 0);
    t.SetLocalPosition(pressed ? t.localPosition() + offset : t.localPosition() - offset);
}

RectTransform* Button::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

// Gives the upright box around the corners, which is larger than a turned button. On false, out is
// left untouched.
bool Button::ScreenRect(Rect& out) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector2 corners[4];
    rt->GetScreenCorners(corners);
    out.min = out.max = corners[0];
    for (const Vector2& c : corners) {
        out.min = glm::min(out.min, c);
        out.max = glm::max(out.max, c);
    }
    return true;
}

bool Button::IsOnScreen() const {
    Rect r;
    if (!ScreenRect(r)) return false;
    const Vector2 c = r.center();
    return c.x >= 0 && c.y >= 0 && c.x <= static_cast<float>(Screen::width()) && c.y <= static_cast<float>(Screen::height());
}

Button* Button::Find(std::string_view name) {
    for (Button* b : Buttons())
        if (b->isActiveAndEnabled() && !b->destroyed() && SameName(b->gameObject().name(), name)) return b;
    return nullptr;
}

}  // namespace mt::ui
