#include "board/UIPlaceHolder.h"

#include "board/GridManager.h"
#include "board/NumberFit.h"
#include "board/PlaceHolderManager.h"
#include "board/PlaceHolderProperties.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace {
const std::string kNoText;
}

mt::Transform* UIPlaceHolder::Holder() const {
    mt::GameObject* holder = _holder.Get();
    return holder ? &holder->transform() : nullptr;
}

// The copy shows the number as the board's cells of that id show it: the id itself, or on a
// large-number level the id's merged value, so that the panel and the board never disagree.
void UIPlaceHolder::SetPlaceHolderId(int id) {
    _textType = TextType::Small;
    if (PlaceHolderManager* manager = PlaceHolderManager::Instance()) {
        _ballMaterials = manager->GetBallMaterial();
        _diceMaterials = manager->GetDiceMaterial();
        _textType = manager->GetTextType();
    }
    _placeHolderId = id;
    SetMaterialToBallAndDice();
    const GridManager* grid = GridManager::Instance();
    SetUiText(_textType == TextType::Large && grid ? grid->GetMultiplyIdFromPlaceHoldersGroupInformations(id) : id);
}

void UIPlaceHolder::SetUiText(int number) {
    NumberFit::ShowOnBoth(UI_textOrder.Get(), UI_LargeTextOrder.Get(), PlaceHolderProperties::FormatNumber(number), _smallTextSize,
                          _largeTextSize);
}

const std::string& UIPlaceHolder::Text() const {
    const mt::TextMesh* small = UI_textOrder.Get();
    return small ? small->text : kNoText;
}

mt::Color UIPlaceHolder::DiceColor() const {
    const mt::GameObject* dice = _dice.Get();
    const mt::MeshRenderer* renderer = dice ? dice->GetComponent<mt::MeshRenderer>() : nullptr;
    return renderer ? renderer->sharedMaterial().color : mt::Color{0, 0, 0, 0};
}

// Ids outside the list leave the copy as it was.
void UIPlaceHolder::SetMaterialToBallAndDice() {
    const size_t index = static_cast<size_t>(_placeHolderId - 1);
    if (index >= _diceMaterials.size() || !_diceMaterials[index]) return;
    const mt::Material& material = *_diceMaterials[index];
    mt::GameObject* dice = _dice.Get();
    if (mt::MeshRenderer* renderer = dice ? dice->GetComponent<mt::MeshRenderer>() : nullptr)
        renderer->SetMaterial(material);
    if (mt::SpriteRenderer* r = round.Get()) r->color = material.color;
}
