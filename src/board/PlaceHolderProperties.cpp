#include "board/PlaceHolderProperties.h"

#include <cstdio>

#include "board/GameManager.h"
#include "board/GridManager.h"
#include "board/PlaceHolderGridManager.h"
#include "board/PlaceHolderManager.h"
#include "models/ModelHolderManager.h"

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

void PlaceHolderProperties::DarkenPocket() {}

void PlaceHolderProperties::LightPocket() {}

float PlaceHolderProperties::PocketDarkness() const { return 0; }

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

mt::Color PlaceHolderProperties::GetMaterialColor() const {
    const MaterialList& list = _ballType == BallType::Dice ? _diceMaterials : _ballMaterials;
    const size_t index = static_cast<size_t>(_placeHolderId - 1);
    return index < list.size() ? list[index] : mt::Color{0, 0, 0, 0};
}

void PlaceHolderProperties::ChangeColour(const mt::Color& /*color*/, float /*duration*/) {}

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

void PlaceHolderProperties::SetUiText(int number) { _text = FormatNumber(number); }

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

void PlaceHolderProperties::SetMaterialToBallAndDice() {}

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
