#pragma once
// An interface copy of a cell showing one id: the die takes that id's material from the level's
// list, the round sprite its colour, and the texts its number.
#include <string>

#include "board/BallType.h"
#include "board/MaterialList.h"
#include "board/TextType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace mt {
class SpriteRenderer;
class TextMesh;
}  // namespace mt
class PlaceHolderGridManager;

class UIPlaceHolder : public mt::Component {
public:
    // Scene settings.
    int _placeHolderId = 0;
    mt::Ref<mt::TextMesh> UI_textOrder;
    mt::Ref<mt::TextMesh> UI_LargeTextOrder;
    // The numbers' sizes as built, for three digits; wider numbers are shown smaller.
    float _smallTextSize = 0;
    float _largeTextSize = 0;
    mt::Ref<mt::GameObject> _holder;
    mt::Ref<mt::GameObject> _ball;
    mt::Ref<mt::GameObject> _dice;
    mt::Ref<mt::SpriteRenderer> round;

    int PlaceHolderId() const { return _placeHolderId; }
    mt::Transform* Holder() const;
    void SetPlaceHolderId(int id);
    void SetUiText(int number);

    const std::string& Text() const;
    mt::Color DiceColor() const;

private:
    void SetMaterialToBallAndDice();

    // Kept by name, never read: the copy looks the same in either style and has no grid cell.
    [[maybe_unused]] BallType _ballType = BallType::Dice;
    TextType _textType = TextType::Small;
    [[maybe_unused]] PlaceHolderGridManager* _placeHolderGridManager = nullptr;
    MaterialList _ballMaterials;
    MaterialList _diceMaterials;
};
