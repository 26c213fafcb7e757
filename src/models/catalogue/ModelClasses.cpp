/*
 * Turns a class name from a prefab file into the entry that can build that component.
 * ModelClass::Of fills each entry from the class itself: its kClassName, a function that adds it
 * to an object, its Fields function, and whether it derives from ModelAnimationBase. All holds the
 * entries and Find searches them. A new class needs both its include and its line in the table, or
 * its name is not found.
 */
#include "models/catalogue/ModelClasses.h"

// One include per class, in name order.
#include "models/catalogue/CoinDisappear.h"
#include "models/catalogue/KeepInCell.h"
#include "models/catalogue/StandOnBoard.h"
#include "models/catalogue/TweenBall.h"
#include "models/catalogue/TweenBee.h"
#include "models/catalogue/TweenBlender.h"
#include "models/catalogue/TweenBook.h"
#include "models/catalogue/TweenBrush.h"
#include "models/catalogue/TweenBucket.h"
#include "models/catalogue/TweenCar.h"
#include "models/catalogue/TweenChickenWood.h"
#include "models/catalogue/TweenCow.h"
#include "models/catalogue/TweenEgg.h"
#include "models/catalogue/TweenFlower.h"
#include "models/catalogue/TweenFlowerBee.h"
#include "models/catalogue/TweenGlassJuice.h"
#include "models/catalogue/TweenHammer.h"
#include "models/catalogue/TweenHoney.h"
#include "models/catalogue/TweenKnife.h"
#include "models/catalogue/TweenKnifeFlower.h"
#include "models/catalogue/TweenMatchBox.h"
#include "models/catalogue/TweenMilkBottlePacking.h"
#include "models/catalogue/TweenMilkExtractProcess.h"
#include "models/catalogue/TweenMilkShop.h"
#include "models/catalogue/TweenOven.h"
#include "models/catalogue/TweenPainting.h"
#include "models/catalogue/TweenPallete.h"
#include "models/catalogue/TweenPaper.h"
#include "models/catalogue/TweenPen.h"
#include "models/catalogue/TweenPlate.h"
#include "models/catalogue/TweenPotPlant.h"
#include "models/catalogue/TweenPumper.h"
#include "models/catalogue/TweenRim.h"
#include "models/catalogue/TweenSaw.h"
#include "models/catalogue/TweenSawMill.h"
#include "models/catalogue/TweenSpoon.h"
#include "models/catalogue/TweenStick.h"
#include "models/catalogue/TweenTable.h"
#include "models/catalogue/TweenTier.h"
#include "models/catalogue/TweenTier2.h"
#include "models/catalogue/TweenTree.h"
#include "models/catalogue/TweenVase.h"
#include "models/catalogue/TweenWateringPot.h"
#include "models/catalogue/TweenWatermelon.h"
#include "models/catalogue/TweenWings.h"
#include "models/catalogue/TweenWood.h"
#include "models/catalogue/TweenWoodenBoard.h"

// Built on the first call and never changed afterwards, so pointers to its entries stay good for
// the rest of the run. Only the address of each Fields function is stored here; a class's own
// field table is built when it is first asked for. A class derived from another listed one, as
// TweenBall is from TweenPotPlant, must declare its own kClassName: with the inherited one, two
// entries would share a name.
const std::vector<ModelClass>& ModelClasses::All() {
    static const std::vector<ModelClass> classes = {
        // One line per class, in name order.
        ModelClass::Of<CoinDisappear>(),
        ModelClass::Of<KeepInCell>(),
        ModelClass::Of<StandOnBoard>(),
        ModelClass::Of<TweenBall>(),
        ModelClass::Of<TweenBee>(),
        ModelClass::Of<TweenBlender>(),
        ModelClass::Of<TweenBook>(),
        ModelClass::Of<TweenBrush>(),
        ModelClass::Of<TweenBucket>(),
        ModelClass::Of<TweenCar>(),
        ModelClass::Of<TweenChickenWood>(),
        ModelClass::Of<TweenCow>(),
        ModelClass::Of<TweenEgg>(),
        ModelClass::Of<TweenFlower>(),
        ModelClass::Of<TweenFlowerBee>(),
        ModelClass::Of<TweenGlassJuice>(),
        ModelClass::Of<TweenHammer>(),
        ModelClass::Of<TweenHoney>(),
        ModelClass::Of<TweenKnife>(),
        ModelClass::Of<TweenKnifeFlower>(),
        ModelClass::Of<TweenMatchBox>(),
        ModelClass::Of<TweenMilkBottlePacking>(),
        ModelClass::Of<TweenMilkExtractProcess>(),
        ModelClass::Of<TweenMilkShop>(),
        ModelClass::Of<TweenOven>(),
        ModelClass::Of<TweenPainting>(),
        ModelClass::Of<TweenPallete>(),
        ModelClass::Of<TweenPaper>(),
        ModelClass::Of<TweenPen>(),
        ModelClass::Of<TweenPlate>(),
        ModelClass::Of<TweenPotPlant>(),
        ModelClass::Of<TweenPumper>(),
        ModelClass::Of<TweenRim>(),
        ModelClass::Of<TweenSaw>(),
        ModelClass::Of<TweenSawMill>(),
        ModelClass::Of<TweenSpoon>(),
        ModelClass::Of<TweenStick>(),
        ModelClass::Of<TweenTable>(),
        ModelClass::Of<TweenTier>(),
        ModelClass::Of<TweenTier2>(),
        ModelClass::Of<TweenTree>(),
        ModelClass::Of<TweenVase>(),
        ModelClass::Of<TweenWateringPot>(),
        ModelClass::Of<TweenWatermelon>(),
        ModelClass::Of<TweenWings>(),
        ModelClass::Of<TweenWood>(),
        ModelClass::Of<TweenWoodenBoard>(),
    };
    return classes;
}

// Names must match exactly, including case. For "TweenBee" the scan passes CoinDisappear,
// KeepInCell, StandOnBoard and TweenBall, then returns the fifth entry; its add function also
// records the class name on the new model. If two entries had the same name, the first would win.
const ModelClass* ModelClasses::Find(std::string_view name) {
    for (const ModelClass& c : All())
        if (c.name == name) return &c;
    return nullptr;
}
