#pragma once
// Small helpers that assemble interface elements into a scene: objects on the interface layer,
// elements anchored at a point of their parent, pictures, labels and push buttons in the game's
// look. The level's interface, the map and the settings build with it.
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mt {
class Camera;
class GameObject;
class Scene;
}  // namespace mt

class InterfaceBuilder {
public:
    // The outline colour of the sprites, and the dark veil under a card.
    static constexpr mt::Color kInk{0.18f, 0.15f, 0.31f, 1};
    static constexpr mt::Color kDim{0.13f, 0.10f, 0.25f, 0.62f};

    InterfaceBuilder(mt::Scene& scene, int layer) : _scene(scene), _layer(layer) {}

    mt::GameObject* Object(std::string name, mt::GameObject* parent);
    // The orthographic camera a canvas is drawn by, away from any board.
    mt::Camera* Camera();
    // The "Interface" root every screen hangs on: a canvas drawn by that camera, scaled from the
    // reference screen (CanvasExpand).
    mt::GameObject* Root(mt::Camera& camera);
    // An element anchored at one point of its parent, with its pivot at the same point.
    mt::RectTransform* Element(std::string name, mt::GameObject* parent, mt::Vector2 anchor, mt::Vector2 position,
                               mt::Vector2 size);
    // An element filling its parent.
    mt::GameObject* Screen(std::string name, mt::GameObject* parent);
    // A sprite (or, without one, a plain rectangle) keeping its shape; presses go through it
    // unless it catches them.
    mt::ui::Image* Picture(std::string name, mt::GameObject* parent, const char* sprite, mt::Vector2 anchor,
                           mt::Vector2 position, mt::Vector2 size, bool catchesPresses = false);
    mt::ui::Text* Label(std::string name, mt::GameObject* parent, std::string text, mt::Vector2 anchor,
                        mt::Vector2 position, mt::Vector2 size, float fontSize, const mt::Color& color);
    // White words get the dark outline the sprites have.
    static mt::ui::Text* Outlined(mt::ui::Text* text);
    // A full-screen veil: it also keeps presses off what lies under it.
    void Dim(mt::GameObject* screen);
    mt::ui::Button* PushButton(std::string name, mt::GameObject* parent, const char* sprite, mt::Vector2 anchor,
                               mt::Vector2 position, mt::Vector2 size);

private:
    mt::Scene& _scene;
    int _layer;
};
