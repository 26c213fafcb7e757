#pragma once
// The board of a level scene: every cell that takes part, the neighbour threshold and one record
// per id. Shortly after the scene starts it arranges the groups and makes id 1 current.
#include <cstdint>
#include <vector>

#include "board/PlaceHoldersArrangedGroupByID.h"
#include "puzzle/LevelBoard.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class PlaceHolderProperties;
class UIPlaceHolder;

class GridManager : public mt::Component {
public:
    static GridManager* Instance();

    // Scene settings.
    int _highestId = 0;
    mt::Ref<UIPlaceHolder> _currentConnectPlaceHolder;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AddPlaceHolder(PlaceHolderProperties* placeHolder);
    void SetFirstPosition(const mt::Vector3& position);
    void SetSecondPosition(const mt::Vector3& position);
    // The cells closer than the threshold to `position` (itself excluded), in the order they were
    // added. Found through a grid of buckets one threshold wide over the cells' positions,
    // made again once a frame when asked (every cell asks in the same frame after a load).
    void GetNeighbours(const mt::Vector3& position, std::vector<PlaceHolderProperties*>& neighbours) const;

    void SetCurrentId(int id);
    // After an undo: the in-game copy shows the id and its cells pulse again, with no event.
    void ShowCurrentIdAgain(int id);
    bool IsLastId(int id) const { return id == _highestId; }
    mt::Color GetColorFromPlaceHoldersGroupInformations(int id) const;
    int GetCountFromPlaceHoldersGroupInformations(int id) const;
    int GetMultiplyIdFromPlaceHoldersGroupInformations(int id) const;

    void LightUpPlaceHolders(int id);
    void DarkenDownPlaceHolders(int id);
    void TurnOnQuestionForPlaceHolders(int id);

    float DistanceBetweenAdjacentNeighbours() const { return _distanceBetweenAdjacentNeighbours; }

    // Read access for the scene and its tests.
    const std::vector<PlaceHoldersArrangedGroupByID>& GroupInformations() const { return _placeHoldersGroupInformations; }
    const std::vector<PlaceHolderProperties*>& AllPlaceHolders() const { return _allPlaceHolders; }
    const mt::Vector3& FirstPosition() const { return _firstPosition; }
    const mt::Vector3& SecondPosition() const { return _secondPosition; }
    int SetMethodCallCount() const { return setMethodCallCount; }

    // The product rule of the multiplied values: from 1000 on kept to a multiple of 100, from
    // 10000 on to a multiple of 1000.
    static int RoundMultiplyId(int product);

private:
    mt::Routine WaitToArrangePlaceHoldersByGroup();
    void ArrangePlaceHoldersByGroup();
    void CalculateDistanceBetweenFirstAndSecondPlaceHolders();
    const PlaceHoldersArrangedGroupByID* FindGroup(int id) const;
    void BuildBuckets() const;
    int BucketX(float v) const;
    int BucketY(float v) const;

    std::vector<PlaceHoldersArrangedGroupByID> _placeHoldersGroupInformations;
    mt::Color _lastPlaceHolderColor{0, 0, 0, 0};
    mt::Vector3 _firstPosition{0, 0, 0};
    mt::Vector3 _secondPosition{0, 0, 0};
    float _distanceBetweenAdjacentNeighbours = LevelBoard::kNeighbourThreshold;
    // Cells of this scene; they end with it, together with the board.
    std::vector<PlaceHolderProperties*> _allPlaceHolders;
    int setMethodCallCount = 0;

    // The neighbour lookup's buckets, over the two axes the cells spread along: for bucket b,
    // indices into _allPlaceHolders from _bucketStart[b] to _bucketStart[b + 1], ascending.
    struct Buckets {
        uint64_t frame = 0;
        size_t cells = 0;  // _allPlaceHolders' size when made
        bool made = false;
        bool oneBucket = false;  // a cell at no finite place: every cell in bucket 0
        int axisX = 0, axisY = 1;
        float originX = 0, originY = 0;
        float sizeX = 1, sizeY = 1;
        int width = 0, height = 0;
        std::vector<mt::Vector3> positions;  // of every cell, as when the buckets were made
        std::vector<uint32_t> bucketStart;
        std::vector<uint32_t> cellIndex;
        std::vector<uint32_t> found;  // a query's candidates (while making: each cell's bucket)
        std::vector<uint32_t> next;   // while making: each bucket's next free place
    };
    mutable Buckets _buckets;
};
