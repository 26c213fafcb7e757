/*
 * Keeps the board's cells and answers two questions about them: which cells lie near a point, and
 * what is recorded for an id. Cells come in through AddPlaceHolder, and must do so before the
 * routine begun in Start arranges them, since the group records are built from the cells known at
 * that moment. The id lookups then read those records. Neighbour queries use a separate grid of
 * buckets, built on demand from the same list and kept in mutable state, so two queries must not
 * run at once.
 */
#include "board/GridManager.h"

#include <algorithm>
#include <cmath>

#include "board/GameManager.h"
#include "board/PlaceHolderManager.h"
#include "board/PlaceHolderProperties.h"
#include "board/UIPlaceHolder.h"
#include "platform/core/Time.h"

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

void GridManager::BuildBuckets() const {
    Buckets& b = _buckets;
    b.made = true;
    b.frame = mt::Time::frameCount();
    b.cells = _allPlaceHolders.size();
    b.positions.resize(b.cells);
    mt::Vector3 low(0.0f), high(0.0f);
    for (size_t i = 0; i < b.cells; ++i) {
        const mt::Vector3 p = _allPlaceHolders[i]->transform().position();
        b.positions[i] = p;
        low = i == 0 ? p : glm::min(low, p);
        high = i == 0 ? p : glm::max(high, p);
    }
    // The two axes of the widest spread; closeness in all three implies it in these two. A cell
    // at no finite place puts every cell in one bucket: the lookup is then a scan.
    mt::Vector3 spread = high - low;
    b.oneBucket = !std::isfinite(spread.x + spread.y + spread.z);
    if (b.oneBucket) low = spread = mt::Vector3(0.0f);
    // Drops the axis with the smallest spread: for spreads 10, 0 and 6 thin is 1, so the grid lies
    // over axes 0 and 2.
    const int thin = spread.x <= spread.y && spread.x <= spread.z ? 0 : (spread.y <= spread.z ? 1 : 2);
    b.axisX = thin == 0 ? 1 : 0;
    b.axisY = thin == 2 ? 1 : 2;
    b.originX = low[b.axisX];
    b.originY = low[b.axisY];
    // At least a threshold wide; wider when the cells lie far apart, so the grid stays small.
    constexpr float kMaxBuckets = 1024;
    const float reach = _distanceBetweenAdjacentNeighbours;
    b.sizeX = std::max(reach, spread[b.axisX] / kMaxBuckets);
    b.sizeY = std::max(reach, spread[b.axisY] / kMaxBuckets);
    // The extra one gives the far edge its own bucket: a spread of 9 in buckets of 2 makes
    // int(4.5) + 1 = 5.
    b.width = static_cast<int>(spread[b.axisX] / b.sizeX) + 1;
    b.height = static_cast<int>(spread[b.axisY] / b.sizeY) + 1;
    b.bucketStart.assign(static_cast<size_t>(b.width) * static_cast<size_t>(b.height) + 1, 0);
    b.cellIndex.resize(b.cells);
    // Counting sort into the buckets, keeping the cells' order inside each.
    b.found.resize(b.cells);
    for (size_t i = 0; i < b.cells; ++i) {
        const mt::Vector3& p = b.positions[i];
        b.found[i] = static_cast<uint32_t>(BucketY(p[b.axisY]) * b.width + BucketX(p[b.axisX]));
        // Counted one slot further on, so that the sums below turn counts into starts: counts 2,
        // 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5, where bucket 2 runs from 2 to 5.
        ++b.bucketStart[b.found[i] + 1];
    }
    for (size_t k = 1; k < b.bucketStart.size(); ++k) b.bucketStart[k] += b.bucketStart[k - 1];
    b.next.assign(b.bucketStart.begin(), b.bucketStart.end() - 1);
    for (size_t i = 0; i < b.cells; ++i) b.cellIndex[b.next[b.found[i]]++] = static_cast<uint32_t>(i);
    b.found.clear();
}

int GridManager::BucketX(float v) const {
    if (_buckets.oneBucket) return 0;
    const float k = std::floor((v - _buckets.originX) / _buckets.sizeX);
    // Clamped before the cast, so a point far outside neither overflows the int nor leaves the
    // grid; it falls into the edge bucket.
    return static_cast<int>(std::clamp(k, 0.0f, static_cast<float>(_buckets.width - 1)));
}

int GridManager::BucketY(float v) const {
    if (_buckets.oneBucket) return 0;
    const float k = std::floor((v - _buckets.originY) / _buckets.sizeY);
    return static_cast<int>(std::clamp(k, 0.0f, static_cast<float>(_buckets.height - 1)));
}

void GridManager::GetNeighbours(const mt::Vector3& position, std::vector<PlaceHolderProperties*>& neighbours) const {
    Buckets& b = _buckets;
    // A changed cell count forces a rebuild within the frame; a mere move shows only from the next
    // frame's build on.
    if (!b.made || b.frame != mt::Time::frameCount() || b.cells != _allPlaceHolders.size()) BuildBuckets();
    if (b.cells == 0) return;
    // Every bucket a cell closer than the threshold can lie in, with a margin for rounding.
    const float reach = _distanceBetweenAdjacentNeighbours * 1.001f + 1e-4f;
    // With a threshold of 2, reach is 2.0021; in buckets 2 wide from origin 0, a query at 5 covers
    // 2.9979 to 7.0021, that is buckets 1 to 3.
    const int x0 = BucketX(position[b.axisX] - reach), x1 = BucketX(position[b.axisX] + reach);
    const int y0 = BucketY(position[b.axisY] - reach), y1 = BucketY(position[b.axisY] + reach);
    b.found.clear();
    for (int y = y0; y <= y1; ++y) {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(b.width);
        b.found.insert(b.found.end(), b.cellIndex.begin() + b.bucketStart[row + static_cast<size_t>(x0)],
                       b.cellIndex.begin() + b.bucketStart[row + static_cast<size_t>(x1) + 1]);
    }
    std::sort(b.found.begin(), b.found.end());  // the order the cells were added in
    for (const uint32_t i : b.found) {
        const float d = glm::distance(b.positions[i], position);
        // A distance of 0 leaves out the asking cell, and also another at exactly the same point.
        // Results are appended; the caller's list is not cleared.
        if (d != 0 && d < _distanceBetweenAdjacentNeighbours) neighbours.push_back(_allPlaceHolders[i]);
    }
}

mt::Routine GridManager::WaitToArrangePlaceHoldersByGroup() {
    co_await mt::WaitForSeconds(0.001f);
    ArrangePlaceHoldersByGroup();
}

int GridManager::RoundMultiplyId(int product) {
    if (product < 1000) return product;
    // Integer division cuts downwards: 1299 gives 1200, and in the next range 12999 gives 12000.
    if (product < 10000) return product / 100 * 100;
    return product / 1000 * 1000;
}

// Makes one record per id from 1 to the highest, also for an id without cells. MultiplyId is a
// running product: counts of 3, 4 and 9 give 3, then 3 * 5 = 15, then 15 * 10 = 150. Records are
// appended, so a second run would double them.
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
            // The first path has no cell carried over from a merge, so the bare count is passed;
            // SetCurrentId adds one.
            if (GameManager* game = GameManager::Instance()) game->SetNextIdInformation(1, group.Count, group.Color);
            LightUpPlaceHolders(1);
            product = group.Count;
        } else {
            // Widened so that a long chain of groups cannot overflow before it is rounded.
            const long long wide = static_cast<long long>(product) * (group.Count + 1);
            // The cap rounds to 2147483000, which still fits an int.
            product = RoundMultiplyId(wide > 2147483647LL ? 2147483647 : static_cast<int>(wide));
        }
        group.MultiplyId = product;
        _placeHoldersGroupInformations.push_back(group);
    }
    if (PlaceHolderManager* manager = PlaceHolderManager::Instance())
        _lastPlaceHolderColor = manager->GetLastPlaceHolderColour(_highestId);
}

// Null for an id outside the arranged range and before the arranging has run. The pointer leads
// into the record list and holds until that list grows.
const PlaceHoldersArrangedGroupByID* GridManager::FindGroup(int id) const {
    for (const PlaceHoldersArrangedGroupByID& g : _placeHoldersGroupInformations)
        if (g.Id == id) return &g;
    return nullptr;
}

// An id without a record changes nothing. The count passed on is one more than the group's, for
// the cell the merge before ended on.
void GridManager::SetCurrentId(int id) {
    const PlaceHoldersArrangedGroupByID* group = FindGroup(id);
    if (!group) return;
    if (UIPlaceHolder* ui = _currentConnectPlaceHolder.Get()) ui->SetPlaceHolderId(id);
    if (GameManager* game = GameManager::Instance()) game->SetNextIdInformation(id, group->Count + 1, group->Color);
    LightUpPlaceHolders(id);
}

// Leaves GameManager out, because the undo has already restored its rules.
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

// An id's value is the product up to the id before it: with counts 3 and 4, id 2 gives 3 and id 3
// gives 15.
int GridManager::GetMultiplyIdFromPlaceHoldersGroupInformations(int id) const {
    if (id == 1) return 1;
    const PlaceHoldersArrangedGroupByID* group = FindGroup(id - 1);
    return group ? group->MultiplyId : 1;
}

// Sets _isStart along with the ring; DarkenDownPlaceHolders does not reset it itself.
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
