/*
 * Holds the model themes in one constant table and reads from it. OfLevel turns a build index into
 * a row of the table, and Models deals that row's names out to ids. Both clamp, so a number out of
 * range lands on the first or last chapter instead of outside the table.
 */
#include "content/Chapters.h"

#include <algorithm>

const std::array<Chapter, Chapters::kCount>& Chapters::All() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The two orders of a chapter hold the same names, only arranged differently.
    static const std::array<Chapter, kCount> kChapters = {{
        {"Honey and garden",
         {{{"TweenBee", "TweenFlowerBee", "TweenTree", "TweenHoney", "TweenPotPlant", "TweenBucket", "TweenWateringPot",
            "TweenBall"},
           {"TweenPotPlant", "TweenBucket", "TweenWateringPot", "TweenBall", "TweenBee", "TweenFlowerBee", "TweenTree",
            "TweenHoney"}}}},
        {"Painting and woodwork",
         {{{"TweenBrush", "TweenPallete", "TweenPainting", "TweenSaw", "TweenWood", "TweenSawMill", "TweenHammer"},
           {"TweenSaw", "TweenWood", "TweenSawMill", "TweenHammer", "TweenBrush", "TweenPallete", "TweenPainting"}}}},
        {"Kitchen",
         {{{"TweenKnife", "TweenWatermelon", "TweenBlender", "TweenGlassJuice", "TweenEgg", "TweenWoodenBoard",
            "TweenSpoon", "TweenOven", "TweenPlate"},
           {"TweenEgg", "TweenWoodenBoard", "TweenSpoon", "TweenOven", "TweenPlate", "TweenKnife", "TweenWatermelon",
            "TweenBlender", "TweenGlassJuice"}}}},
        {"Garage",
         {{{"TweenTier2", "TweenPumper", "TweenRim", "TweenCar", "TweenTier"},
           {"TweenTier2", "TweenTier", "TweenRim", "TweenCar", "TweenPumper"}}}},
        {"Flowers and fire",
         {{{"TweenKnifeFlower", "TweenFlower", "TweenVase", "TweenTable", "TweenStick", "TweenMatchBox",
            "TweenChickenWood"},
           {"TweenStick", "TweenMatchBox", "TweenChickenWood", "TweenKnifeFlower", "TweenFlower", "TweenVase",
            "TweenTable"}}}},
        {"Stationery and dairy",
         {{{"TweenPen", "TweenPaper", "TweenBook", "TweenCow", "TweenMilkExtractProcess", "TweenMilkBottlePacking",
            "TweenMilkShop"},
           {"TweenCow", "TweenMilkExtractProcess", "TweenMilkBottlePacking", "TweenMilkShop", "TweenPen", "TweenPaper",
            "TweenBook"}}}},
    }};
    return kChapters;
}

// Levels count from 1, hence the subtraction: 10 gives 9 / 10 = 0 and 11 gives 10 / 10 = 1. Level
// 61 would give 6 and is held at 5.
int Chapters::OfLevel(int buildIndex) { return std::clamp((buildIndex - 1) / kLevelsEach, 0, kCount - 1); }

std::vector<std::string> Chapters::Models(int chapter, int order, int ids) {
    // Only the lowest bit of order counts, so 0 and 2 read the first list, 1 and 3 the second.
    const std::vector<std::string>& theme =
        All()[static_cast<size_t>(std::clamp(chapter, 0, kCount - 1))].orders[static_cast<size_t>(order & 1)];
    std::vector<std::string> out;
    // Index 0 belongs to id 1. In a theme of five names, id 6 has index 5, and 5 % 5 = 0 brings
    // the first name again. With no ids the list is empty.
    for (int id = 0; id < ids; ++id) out.push_back(theme[static_cast<size_t>(id) % theme.size()]);
    return out;
}
