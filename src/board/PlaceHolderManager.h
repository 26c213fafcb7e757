#pragma once
// The style and colours of every cell of a level: ball or die, small or large numbers, and the
// material lists that colour the ids, turned per level so that the colours change between levels.
#include <vector>

#include "board/BallType.h"
#include "board/MaterialList.h"
#include "board/TextType.h"
#include "platform/core/Component.h"

class PlaceHolderManager : public mt::Component {
public:
    static PlaceHolderManager* Instance();

    // Scene settings.
    BallType _ballType = BallType::Dice;
    TextType _textType = TextType::Small;
    MaterialList _ballMaterials;
    MaterialList _diceMaterials;
    MaterialList _customBallMaterials;
    MaterialList _customDiceMaterials;

    void Awake() override;
    void OnDestroy() override;

    BallType GetBallType() const { return _ballType; }
    TextType GetTextType() const { return _textType; }
    const MaterialList& GetBallMaterial();
    const MaterialList& GetDiceMaterial();
    mt::Color GetLastPlaceHolderColour(int placeHolderId);

    // Reverses on levels that are a multiple of 3, then starts at entry (level - 1) mod length.
    static MaterialList RandomizeMaterial(MaterialList list, int levelNumber);

private:
    int LevelNumber() const;

    bool isOnlyOnce = false;
    bool isOnlyOnce1 = false;
};
