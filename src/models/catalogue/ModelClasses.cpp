/*
 * Holds the table that turns a class name from a prefab file into the entry describing that class.
 * All builds the table on its first call and hands out the same one from then on; Find walks it by
 * name. Entries come from two sources: Of ties a name to a C++ class of its own, while As ties a
 * name, a pose field name and a number to the shared end-pose class. A new class with its own code
 * needs both an include and a line in the table; without the line the build still succeeds, but
 * Find returns null for the name.
 */
#include "models/catalogue/ModelClasses.h"

// One include per class, in name order. Models that only go to an end pose and hide share
// one class, listed under each of their names.
#include "models/catalogue/CoinDisappear.h"
#include "models/catalogue/KeepInCell.h"
#include "models/catalogue/StandOnBoard.h"
#include "models/catalogue/TweenBall.h"
#include "models/catalogue/TweenBlender.h"
#include "models/catalogue/TweenBook.h"
#include "models/catalogue/TweenBucket.h"
#include "models/catalogue/TweenCar.h"
#include "models/catalogue/TweenChickenWood.h"
#include "models/catalogue/TweenFlower.h"
#include "models/catalogue/TweenFlowerBee.h"
#include "models/catalogue/TweenGlassJuice.h"
#include "models/catalogue/TweenHammer.h"
#include "models/catalogue/TweenHoney.h"
#include "models/catalogue/TweenMatchBox.h"
#include "models/catalogue/TweenMilkBottlePacking.h"
#include "models/catalogue/TweenMilkExtractProcess.h"
#include "models/catalogue/TweenMilkShop.h"
#include "models/catalogue/TweenOven.h"
#include "models/catalogue/TweenPainting.h"
#include "models/catalogue/TweenPallete.h"
#include "models/catalogue/TweenPaper.h"
#include "models/catalogue/TweenPlate.h"
#include "models/catalogue/TweenPotPlant.h"
#include "models/catalogue/TweenPumper.h"
#include "models/catalogue/TweenRim.h"
#include "models/catalogue/TweenSawMill.h"
#include "models/catalogue/TweenSpoon.h"
#include "models/catalogue/TweenTable.h"
#include "models/catalogue/TweenTier.h"
#include "models/catalogue/TweenToEndPose.h"
#include "models/catalogue/TweenTree.h"
#include "models/catalogue/TweenVase.h"
#include "models/catalogue/TweenWateringPot.h"
#include "models/catalogue/TweenWatermelon.h"
#include "models/catalogue/TweenWings.h"
#include "models/catalogue/TweenWood.h"
#include "models/catalogue/TweenWoodenBoard.h"

// The list is a local static: built once, on the first call, and not changed afterwards.
// References to it and pointers to its entries therefore stay good until the program shuts down.
const std::vector<ModelClass>& ModelClasses::All() {
    // The names are plain strings that must match the files letter for letter; renaming a C++
    // class does not change its string, and the compiler does not compare the two. TweenKnife and
    // TweenKnifeFlower use the same pose field name and differ only in their number, 0 against 1.
    // The order is for the reader; the lookup does not depend on it.
    static const std::vector<ModelClass> classes = {
        // One line per class, in name order.
        ModelClass::Of<CoinDisappear>("CoinDisappear"),
        ModelClass::Of<KeepInCell>("KeepInCell"),
        ModelClass::Of<StandOnBoard>("StandOnBoard"),
        ModelClass::Of<TweenBall>("TweenBall"),
        TweenToEndPose::As("TweenBee", "_finalBeeTransformOfLastStartAnimation", 1.0f),
        ModelClass::Of<TweenBlender>("TweenBlender"),
        ModelClass::Of<TweenBook>("TweenBook"),
        TweenToEndPose::As("TweenBrush", "_finalBrushTransformOfLastStartAnimation", 0),
        ModelClass::Of<TweenBucket>("TweenBucket"),
        ModelClass::Of<TweenCar>("TweenCar"),
        ModelClass::Of<TweenChickenWood>("TweenChickenWood"),
        TweenToEndPose::As("TweenCow", "_finalCowTransformOfLastStartAnimation", 2.5f),
        TweenToEndPose::As("TweenEgg", "_finalEggTransformOfLastStartAnimation", 0),
        ModelClass::Of<TweenFlower>("TweenFlower"),
        ModelClass::Of<TweenFlowerBee>("TweenFlowerBee"),
        ModelClass::Of<TweenGlassJuice>("TweenGlassJuice"),
        ModelClass::Of<TweenHammer>("TweenHammer"),
        ModelClass::Of<TweenHoney>("TweenHoney"),
        TweenToEndPose::As("TweenKnife", "_finalKnifeTransformOfLastStartAnimation", 0),
        TweenToEndPose::As("TweenKnifeFlower", "_finalKnifeTransformOfLastStartAnimation", 1.0f),
        ModelClass::Of<TweenMatchBox>("TweenMatchBox"),
        ModelClass::Of<TweenMilkBottlePacking>("TweenMilkBottlePacking"),
        ModelClass::Of<TweenMilkExtractProcess>("TweenMilkExtractProcess"),
        ModelClass::Of<TweenMilkShop>("TweenMilkShop"),
        ModelClass::Of<TweenOven>("TweenOven"),
        ModelClass::Of<TweenPainting>("TweenPainting"),
        ModelClass::Of<TweenPallete>("TweenPallete"),
        ModelClass::Of<TweenPaper>("TweenPaper"),
        TweenToEndPose::As("TweenPen", "_finalPenTransformOfLastStartAnimation", 0),
        ModelClass::Of<TweenPlate>("TweenPlate"),
        ModelClass::Of<TweenPotPlant>("TweenPotPlant"),
        ModelClass::Of<TweenPumper>("TweenPumper"),
        ModelClass::Of<TweenRim>("TweenRim"),
        TweenToEndPose::As("TweenSaw", "_finalSawTransformOfLastStartAnimation", 0),
        ModelClass::Of<TweenSawMill>("TweenSawMill"),
        ModelClass::Of<TweenSpoon>("TweenSpoon"),
        TweenToEndPose::As("TweenStick", "_finalStickTransformOfLastStartAnimation", 1.0f),
        ModelClass::Of<TweenTable>("TweenTable"),
        ModelClass::Of<TweenTier>("TweenTier"),
        TweenToEndPose::As("TweenTier2", "_finalTierTransformOfLastStartAnimation", 0),
        TweenToEndPose::Shared(),
        ModelClass::Of<TweenTree>("TweenTree"),
        ModelClass::Of<TweenVase>("TweenVase"),
        ModelClass::Of<TweenWateringPot>("TweenWateringPot"),
        ModelClass::Of<TweenWatermelon>("TweenWatermelon"),
        ModelClass::Of<TweenWings>("TweenWings"),
        ModelClass::Of<TweenWood>("TweenWood"),
        ModelClass::Of<TweenWoodenBoard>("TweenWoodenBoard"),
    };
    return classes;
}

// A plain walk from the front that compares whole names, case included. TweenCow is the twelfth
// entry, so eleven others are compared first; tweenCow would match none. If a name were listed
// twice, the earlier line would win. The pointer leads into the static list, so the caller must
// not delete it.
const ModelClass* ModelClasses::Find(std::string_view name) {
    for (const ModelClass& c : All())
        if (c.name == name) return &c;
    return nullptr;
}
