#include "board/GridManager.h"

#include "board/GameManager.h"
#include "board/PlaceHolderManager.h"
#include "board/PlaceHolderProperties.h"
#include "board/UIPlaceHolder.h"

namespace {
mt::Ref<GridManager> s_instance;
}

GridManager* GridManager::Instance() { return s_instance.Get(); }

void GridManager::Awake() {
    s_instance = this;
    _allPlaceHolders.reserve(64);
}

void GridManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void GridManager::Start() { StartCoroutine(WaitToArrangePlaceHoldersByGroup()); }

void GridManager::AddPlaceHolder(PlaceHolderProperties* placeHolder) {
    _allPlaceHolders.push_back(placeHolder);
    if (placeHolder->PlaceHolderId() > _highestId) _highestId = placeHolder->PlaceHolderId();
}

void GridManager::SetFirstPosition(const mt::Vector3& position) {
    _firstPosition = position;
    if (++setMethodCallCount == 2) CalculateDistanceBetweenFirstAndSecondPlaceHolders();
}

void GridManager::SetSecondPosition(const mt::Vector3& position) {
    _secondPosition = position;
    if (++setMethodCallCount == 2) CalculateDistanceBetweenFirstAndSecondPlaceHolders();
}

// The threshold stays fixed: every board is laid out for it, and a value derived from the two
// reference cells would change which diagonals count on boards that rely on the fixed one.
void GridManager::CalculateDistanceBetweenFirstAndSecondPlaceHolders() {}

void GridManager::GetNeighbours(const mt::Vector3& position, std::vector<PlaceHolderProperties*>& neighbours) const {
    for (PlaceHolderProperties* p : _allPlaceHolders) {
        const float d = glm::distance(p->transform().position(), position);
        if (d != 0 && d < _distanceBetweenAdjacentNeighbours) neighbours.push_back(p);
    }
}

mt::Routine GridManager::WaitToArrangePlaceHoldersByGroup() {
    co_await mt::WaitForSeconds(0.001f);
    ArrangePlaceHoldersByGroup();
}

int GridManager::RoundMultiplyId(int product) {
    if (product < 1000) return product;
    if (product < 10000) return product / 100 * 100;
    return product / 1000 * 1000;
}

void GridManager::ArrangePlaceHoldersByGroup() {
    _placeHoldersGroupInformations.reserve(static_cast<size_t>(_highestId > 0 ? _highestId : 0));
    int product = 1;
    for (int i = 1; i <= _highestId; ++i) {
        PlaceHoldersArrangedGroupByID group;
        group.Id = i;
        for (PlaceHolderProperties* p : _allPlaceHolders) {
            if (p->PlaceHolderId() != i) continue;
            if (group.Count == 0) group.Color = p->GetMaterialColor();
            ++group.Count;
        }
        if (i == 1) {
            if (UIPlaceHolder* ui = _currentConnectPlaceHolder.Get()) ui->SetPlaceHolderId(1);
            if (GameManager* game = GameManager::Instance()) game->SetNextIdInformation(1, group.Count, group.Color);
            LightUpPlaceHolders(1);
            product = group.Count;
        } else {
            // Widened so that a long chain of groups cannot overflow before it is rounded.
            const long long wide = static_cast<long long>(product) * (group.Count + 1);
            product = RoundMultiplyId(wide > 2147483647LL ? 2147483647 : static_cast<int>(wide));
        }
        group.MultiplyId = product;
        _placeHoldersGroupInformations.push_back(group);
    }
    if (PlaceHolderManager* manager = PlaceHolderManager::Instance())
        _lastPlaceHolderColor = manager->GetLastPlaceHolderColour(_highestId);
}

const PlaceHoldersArrangedGroupByID* GridManager::FindGroup(int id) const {
    for (const PlaceHoldersArrangedGroupByID& g : _placeHoldersGroupInformations)
        if (g.Id == id) return &g;
    return nullptr;
}

void GridManager::SetCurrentId(int id) {
    const PlaceHoldersArrangedGroupByID* group = FindGroup(id);
    if (!group) return;
    if (UIPlaceHolder* ui = _currentConnectPlaceHolder.Get()) ui->SetPlaceHolderId(id);
    if (GameManager* game = GameManager::Instance()) game->SetNextIdInformation(id, group->Count + 1, group->Color);
    LightUpPlaceHolders(id);
}

void GridManager::ShowCurrentIdAgain(int id) {
    if (UIPlaceHolder* ui = _currentConnectPlaceHolder.Get()) ui->SetPlaceHolderId(id);
    LightUpPlaceHolders(id);
}

mt::Color GridManager::GetColorFromPlaceHoldersGroupInformations(int id) const {
    const PlaceHoldersArrangedGroupByID* group = FindGroup(id);
    return group ? group->Color : _lastPlaceHolderColor;
}

int GridManager::GetCountFromPlaceHoldersGroupInformations(int id) const {
    const PlaceHoldersArrangedGroupByID* group = FindGroup(id);
    return group ? group->Count : 1;
}

int GridManager::GetMultiplyIdFromPlaceHoldersGroupInformations(int id) const {
    if (id == 1) return 1;
    const PlaceHoldersArrangedGroupByID* group = FindGroup(id - 1);
    return group ? group->MultiplyId : 1;
}

void GridManager::LightUpPlaceHolders(int id) {
    for (PlaceHolderProperties* p : _allPlaceHolders) {
        if (p->PlaceHolderId() != id || p->IsOff()) continue;
        p->_isStart = true;
        p->LightUpRing();
    }
}

void GridManager::DarkenDownPlaceHolders(int id) {
    for (PlaceHolderProperties* p : _allPlaceHolders)
        if (p->PlaceHolderId() == id && !p->IsOff()) p->FadeDownRing();
}

void GridManager::TurnOnQuestionForPlaceHolders(int id) {
    for (PlaceHolderProperties* p : _allPlaceHolders)
        if (p->PlaceHolderId() == id && !p->IsOff()) p->TurnOnQuestion();
}
