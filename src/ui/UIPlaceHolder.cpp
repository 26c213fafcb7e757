/*
 * Turns an id into the text and colour of a cell copy drawn in the interface; SetPlaceHolderId
 * must run first, as DiceColor reads the id and the colours it stores.
 */
#include "ui/UIPlaceHolder.h"

#include "board/PlaceHolderManager.h"
#include "board/PlaceHolderProperties.h"

mt::Transform* UIPlaceHolder::Holder() const {
    mt::GameObject* holder = _holder.Get();
    return holder ? &holder->transform() : nullptr;
}

void UIPlaceHolder::SetPlaceHolderId(int id) {
    if (PlaceHolderManager* manager = PlaceHolderManager::Instance()) {
        _ballMaterials = manager->GetBallMaterial();
        _diceMaterials = manager->GetDiceMaterial();
    }
    _placeHolderId = id;
    SetMaterialToBallAndDice();
    SetUiText(_placeHolderId);
}

void UIPlaceHolder::SetUiText(int number) { _text = PlaceHolderProperties::FormatNumber(number); }

mt::Color UIPlaceHolder::DiceColor() const {
    // Ids count from 1: id 1 reads entry 0, while id 0 wraps to a huge index and gets the
    // transparent colour.
    const size_t index = static_cast<size_t>(_placeHolderId - 1);
    return index < _diceMaterials.size() ? _diceMaterials[index] : mt::Color{0, 0, 0, 0};
}

void UIPlaceHolder::SetMaterialToBallAndDice() {}
