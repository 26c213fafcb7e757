#pragma once
// Forwards the pointer events of a cell's collider to the scene's rules.
#include "platform/core/Component.h"

class PlaceHolderProperties;

class PlaceHolderMouseManager : public mt::Component {
public:
    void Awake() override;
    void OnMouseDown() override;
    void OnMouseEnter() override;
    void OnMouseOver() override;

private:
    PlaceHolderProperties* _placeHolderProperties = nullptr;  // on the same object
};
