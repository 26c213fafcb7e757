#include "board/PlaceHolderProperties.h"

#include <cstdio>

#include "board/GameManager.h"
#include "board/GridManager.h"
#include "board/PlaceHolderGridManager.h"
#include "board/PlaceHolderManager.h"
#include "models/ModelHolderManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace {
const std::string kNoText;

mt::MeshRenderer* RendererOf(const mt::Ref<mt::GameObject>& object) {
    mt::GameObject* o = object.Get();
    return o ? o->GetComponent<mt::MeshRenderer>() : nullptr;
}

void SetMaterialEntry(mt::MeshRenderer* renderer, const MaterialList& list, int id) {
    const size_t index = static_cast<size_t>(id - 1);
    if (renderer && index < list.size() && list[index]) renderer->SetMaterial(*list[index]);
}
}  // namespace

void PlaceHolderProperties::Start() {
    if (isOff) return;
    if (PlaceHolderManager* manager = PlaceHolderManager::Instance()) {
        _ballType = manager->GetBallType();
        _textType = manager->GetTextType();
    }
    GameManager* game = GameManager::Instance();
    if (game) game->StartPlaceHolder(this);
    _placeHolderGridManager = gameObject().GetComponent<PlaceHolderGridManager>();
    if (PlaceHolderManager* manager = PlaceHolderManager::Instance()) {
        _ballMaterials = manager->GetBallMaterial();
        _diceMaterials = manager->GetDiceMaterial();
    }
    SetMaterialToBallAndDice();
    StartCoroutine(WaitAndSetText());
    // Stays subscribed for the life of the scene, also once the cell is off.
    if (game) game->LinesDestroyed.Add(this, &PlaceHolderProperties::LightUpAfterSomeTime);
}

mt::Transform* PlaceHolderProperties::Holder() const {
    mt::GameObject* holder = _holder.Get();
    return holder ? &holder->transform() : nullptr;
}

std::vector<mt::GameObject*> PlaceHolderProperties::TransformsOfObjectInCurrentPlaceHolder() const {
    ModelHolderManager* holder = _modelHolderManager.Get();
    return holder ? holder->TransformsOfObjectInCurrentPlaceHolder() : std::vector<mt::GameObject*>{};
}

void PlaceHolderProperties::PlayAnimationForMouseDown(bool isEnter) {
    if (ModelHolderManager* holder = _modelHolderManager.Get()) holder->PlayAnimationForMouseDownAndEnter(isEnter);
}

void PlaceHolderProperties::LightUpRing() {
    if (!_isStart) return;
}

void PlaceHolderProperties::FadeDownRing() {}

void PlaceHolderProperties::DarkenPocket() {
    if (mt::SkinnedMeshRenderer* border = _borderSkinRenderer.Get()) border->SetBlendShapeWeight(0, 100);
}

void PlaceHolderProperties::LightPocket() {
    if (mt::SkinnedMeshRenderer* border = _borderSkinRenderer.Get()) border->SetBlendShapeWeight(0, 0);
}

float PlaceHolderProperties::PocketDarkness() const {
    const mt::SkinnedMeshRenderer* border = _borderSkinRenderer.Get();
    return border ? border->GetBlendShapeWeight(0) : 0.0f;
}

void PlaceHolderProperties::TurnOff() {
    if (mt::GameObject* holder = _holder.Get()) holder->SetActive(false);
    isOff = true;
}

void PlaceHolderProperties::SetPlaceHolderId(int numberOfPlaceHoldersJoined) {
    if (_textType == TextType::Small) {
        ++_placeHolderId;
        SetUiText(_placeHolderId);
        return;
    }
    const GridManager* grid = GridManager::Instance();
    const int value = grid ? grid->GetMultiplyIdFromPlaceHoldersGroupInformations(_placeHolderId) : 1;
    // Widened: a long path on a high id must not overflow into a negative number.
    const long long shown = static_cast<long long>(numberOfPlaceHoldersJoined) * value;
    SetUiText(shown > 2147483647LL ? 2147483647 : static_cast<int>(shown));
    ++_placeHolderId;
}

void PlaceHolderProperties::TurnOnQuestion() {
    if (mt::GameObject* question = _questionSprite.Get()) question->SetActive(true);
}

bool PlaceHolderProperties::IsQuestionShown() const {
    const mt::GameObject* question = _questionSprite.Get();
    return question && question->activeSelf();
}

mt::MeshRenderer* PlaceHolderProperties::StyleRenderer() const {
    return RendererOf(_ballType == BallType::Dice ? _dice : _ball);
}

mt::Color PlaceHolderProperties::GetMaterialColor() const {
    const mt::MeshRenderer* renderer = StyleRenderer();
    return renderer ? renderer->sharedMaterial().color : mt::Color{0, 0, 0, 0};
}

void PlaceHolderProperties::ChangeColour(const mt::Color& color, float /*duration*/) {
    if (mt::MeshRenderer* renderer = StyleRenderer()) renderer->material().color = color;
    if (mt::SpriteRenderer* r = round.Get()) r->color = {color.r, color.g, color.b, 0};
}

void PlaceHolderProperties::ShakeBall(float /*durationShake*/, float /*strength*/, int /*shakeVibtro*/) {}

bool PlaceHolderProperties::CheckIfAnyNeighbourHasSameId() const {
    if (!_placeHolderGridManager) return false;
    for (const PlaceHolderProperties* n : _placeHolderGridManager->NeighboursView())
        if (n->PlaceHolderId() == _placeHolderId) return true;
    return false;
}

std::string PlaceHolderProperties::FormatNumber(int number) {
    char buffer[24];
    if (number < 1000) {
        std::snprintf(buffer, sizeof buffer, "%d", number);
    } else if (number < 10000) {
        // One decimal digit, none when whole: 1000 -> "1K", 1100 -> "1.1K".
        const int tenths = number / 100;
        if (tenths % 10 == 0)
            std::snprintf(buffer, sizeof buffer, "%dK", tenths / 10);
        else
            std::snprintf(buffer, sizeof buffer, "%d.%dK", tenths / 10, tenths % 10);
    } else {
        std::snprintf(buffer, sizeof buffer, "%dK", number / 1000);
    }
    return buffer;
}

void PlaceHolderProperties::SetUiText(int number) {
    const std::string text = FormatNumber(number);
    if (mt::TextMesh* large = UI_LargeTextOrder.Get()) large->text = text;
    if (mt::TextMesh* small = UI_textOrder.Get()) small->text = text;
}

const std::string& PlaceHolderProperties::Text() const {
    const mt::TextMesh* small = UI_textOrder.Get();
    return small ? small->text : kNoText;
}

void PlaceHolderProperties::RemoveUiText() {
    if (mt::GameObject* image = _image.Get()) {
        image->SetActive(false);
        image->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    }
}

void PlaceHolderProperties::LightUpAfterSomeTime() {
    if (gameObject().activeInHierarchy()) StartCoroutine(WaitAndLightUp());
}

mt::Routine PlaceHolderProperties::WaitAndLightUp() {
    co_await mt::WaitForSeconds(0.01f);
    LightUpRing();
}

mt::Routine PlaceHolderProperties::WaitAndSetText() {
    if (_textType == TextType::Large) {
        co_await mt::WaitForSeconds(0.0011f);
        const GridManager* grid = GridManager::Instance();
        SetUiText(grid ? grid->GetMultiplyIdFromPlaceHoldersGroupInformations(_placeHolderId) : 1);
    } else {
        SetUiText(_placeHolderId);
    }
}

void PlaceHolderProperties::SetMaterialToBallAndDice() {
    if (_ballType == BallType::Ball) SetMaterialEntry(RendererOf(_ball), _ballMaterials, _placeHolderId);
    mt::MeshRenderer* dice = RendererOf(_dice);
    SetMaterialEntry(dice, _diceMaterials, _placeHolderId);
    if (mt::GameObject* d = _dice.Get()) d->transform().SetRotation(mt::Quaternion(1, 0, 0, 0));
    if (mt::SpriteRenderer* r = round.Get()) {
        const mt::Color c = dice ? dice->sharedMaterial().color : mt::Color{};
        r->color = {c.r, c.g, c.b, 0};
    }
}

void PlaceHolderProperties::SetContinuosArrowLerp() {}

void PlaceHolderProperties::ArrowDoComplete() {}

void PlaceHolderProperties::FadeArrow(float /*alpha*/, float /*duration*/) {}

mt::Vector3 PlaceHolderProperties::GetRotationForPlaceHolderId() const {
    switch (_placeHolderId) {
        case 2: case 8: return {0, 180, 90};
        case 3: return {-180, 180, 90};
        case 4: return {-90, 180, 0};
        case 5: return {180, 180, 0};
        case 6: return {0, 180, 0};
        default: return {90, 0, 0};
    }
}
