#include "models/catalogue/ModelClasses.h"

// One include per class, in name order.
#include "models/catalogue/KeepInCell.h"
#include "models/catalogue/StandOnBoard.h"
#include "models/catalogue/TweenBall.h"
#include "models/catalogue/TweenBee.h"
#include "models/catalogue/TweenBlender.h"
#include "models/catalogue/TweenBrush.h"
#include "models/catalogue/TweenBucket.h"
#include "models/catalogue/TweenEgg.h"
#include "models/catalogue/TweenFlowerBee.h"
#include "models/catalogue/TweenGlassJuice.h"
#include "models/catalogue/TweenHammer.h"
#include "models/catalogue/TweenHoney.h"
#include "models/catalogue/TweenKnife.h"
#include "models/catalogue/TweenOven.h"
#include "models/catalogue/TweenPainting.h"
#include "models/catalogue/TweenPallete.h"
#include "models/catalogue/TweenPlate.h"
#include "models/catalogue/TweenPotPlant.h"
#include "models/catalogue/TweenSaw.h"
#include "models/catalogue/TweenSawMill.h"
#include "models/catalogue/TweenSpoon.h"
#include "models/catalogue/TweenTree.h"
#include "models/catalogue/TweenWateringPot.h"
#include "models/catalogue/TweenWatermelon.h"
#include "models/catalogue/TweenWings.h"
#include "models/catalogue/TweenWood.h"
#include "models/catalogue/TweenWoodenBoard.h"

const std::vector<ModelClass>& ModelClasses::All() {
    static const std::vector<ModelClass> classes = {
        // One line per class, in name order.
        ModelClass::Of<KeepInCell>(),
        ModelClass::Of<StandOnBoard>(),
        ModelClass::Of<TweenBall>(),
        ModelClass::Of<TweenBee>(),
        ModelClass::Of<TweenBlender>(),
        ModelClass::Of<TweenBrush>(),
        ModelClass::Of<TweenBucket>(),
        ModelClass::Of<TweenEgg>(),
        ModelClass::Of<TweenFlowerBee>(),
        ModelClass::Of<TweenGlassJuice>(),
        ModelClass::Of<TweenHammer>(),
        ModelClass::Of<TweenHoney>(),
        ModelClass::Of<TweenKnife>(),
        ModelClass::Of<TweenOven>(),
        ModelClass::Of<TweenPainting>(),
        ModelClass::Of<TweenPallete>(),
        ModelClass::Of<TweenPlate>(),
        ModelClass::Of<TweenPotPlant>(),
        ModelClass::Of<TweenSaw>(),
        ModelClass::Of<TweenSawMill>(),
        ModelClass::Of<TweenSpoon>(),
        ModelClass::Of<TweenTree>(),
        ModelClass::Of<TweenWateringPot>(),
        ModelClass::Of<TweenWatermelon>(),
        ModelClass::Of<TweenWings>(),
        ModelClass::Of<TweenWood>(),
        ModelClass::Of<TweenWoodenBoard>(),
    };
    return classes;
}

const ModelClass* ModelClasses::Find(std::string_view name) {
    for (const ModelClass& c : All())
        if (c.name == name) return &c;
    return nullptr;
}
