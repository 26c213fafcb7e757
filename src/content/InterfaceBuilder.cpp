/*
 * Assembles interface objects in the scene and on the layer given to the constructor. The makers
 * stack on one another: Object creates the bare object, Element gives it a place and size, Picture
 * and Label add something to see, and PushButton makes a Picture pressable. Camera has to run
 * before Root, because the canvas keeps the address of the camera it is handed. Screens then go
 * under the root, and elements under the screens.
 */
#include "content/InterfaceBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasExpand.h"

mt::GameObject* InterfaceBuilder::Object(std::string name, mt::GameObject* parent) {
    mt::GameObject* o = mt::GameObject::Create(std::move(name), &_scene);
    o->SetLayer(_layer);
    // The camera and the root pass no parent and stay at the top of the scene.
    if (parent) o->transform().SetParent(&parent->transform(), false);
    return o;
}

mt::Camera* InterfaceBuilder::Camera() {
    mt::GameObject* o = Object("Interface Camera", nullptr);
    o->transform().SetPosition({0, 1000, 0});
    auto* camera = o->AddComponent<mt::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 50;
    return camera;
}

mt::GameObject* InterfaceBuilder::Root(mt::Camera& camera) {
    mt::GameObject* root = Object("Interface", nullptr);
    auto* canvas = root->AddComponent<mt::Canvas>();
    canvas->renderMode = mt::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = &camera;
    // This distance must stay between the camera's near and far planes, 0.1 and 50, or the canvas
    // would be clipped away.
    canvas->planeDistance = 10;
    root->AddComponent<mt::RectTransform>();
    root->AddComponent<mt::CanvasExpand>();
    return root;
}

mt::RectTransform* InterfaceBuilder::Element(std::string name, mt::GameObject* parent, mt::Vector2 anchor,
                                             mt::Vector2 position, mt::Vector2 size) {
    auto* rt = Object(std::move(name), parent)->AddComponent<mt::RectTransform>();
    // Anchors and pivot share one point, so with anchor {1, 1} a position of {-20, -20} puts the
    // top right corner 20 units in from the parent's.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

mt::GameObject* InterfaceBuilder::Screen(std::string name, mt::GameObject* parent) {
    auto* rt = Object(std::move(name), parent)->AddComponent<mt::RectTransform>();
    rt->Stretch();
    return &rt->gameObject();
}

mt::ui::Image* InterfaceBuilder::Picture(std::string name, mt::GameObject* parent, const char* sprite, mt::Vector2 anchor,
                                         mt::Vector2 position, mt::Vector2 size, bool catchesPresses) {
    mt::RectTransform* rt = Element(std::move(name), parent, anchor, position, size);
    auto* image = sprite ? rt->gameObject().AddComponent<mt::ui::Image>(sprite) : rt->gameObject().AddComponent<mt::ui::Image>();
    image->preserveAspect = true;
    image->raycastTarget = catchesPresses;
    return image;
}

mt::ui::Text* InterfaceBuilder::Label(std::string name, mt::GameObject* parent, std::string text, mt::Vector2 anchor,
                                      mt::Vector2 position, mt::Vector2 size, float fontSize, const mt::Color& color) {
    mt::RectTransform* rt = Element(std::move(name), parent, anchor, position, size);
    auto* label = rt->gameObject().AddComponent<mt::ui::Text>(std::move(text));
    label->fontSize = fontSize;
    label->color = color;
    label->wrap = false;
    return label;
}

mt::ui::Text* InterfaceBuilder::Outlined(mt::ui::Text* text) {
    // Changes the label in place and hands the same pointer back, so the call can wrap Label
    // directly.
    text->outlineColor = kInk;
    text->outlineWidth = 0.45f;
    return text;
}

void InterfaceBuilder::Dim(mt::GameObject* screen) {
    auto* rt = Object("Dim", screen)->AddComponent<mt::RectTransform>();
    rt->Stretch();
    rt->gameObject().AddComponent<mt::ui::Image>()->color = kDim;
}

mt::ui::Button* InterfaceBuilder::PushButton(std::string name, mt::GameObject* parent, const char* sprite,
                                             mt::Vector2 anchor, mt::Vector2 position, mt::Vector2 size) {
    // The final true is needed: a Picture lets presses through by default, and the button would
    // never get one.
    mt::ui::Image* image = Picture(std::move(name), parent, sprite, anchor, position, size, true);
    return image->gameObject().AddComponent<mt::ui::Button>();
}
