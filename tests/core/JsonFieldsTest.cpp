// The shared typed reads of outside documents: the colour forms both the level and the prefab
// files take, and the first problem being the one reported.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/JsonFields.h"

namespace {

using mt::JsonFields;
using nlohmann::json;

// Each pair of digits is divided by 255, so 80 in hex gives 128 / 255, in either letter case. Six
// digits leave alpha at 1; eight set it from the last pair.
TEST(JsonFields, HexColoursTakeTwoDigitsAChannelAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        mt::Color color;
    };
    const Case cases[] = {
        {"#ff8000", true, {1, 128 / 255.0f, 0, 1}},
        {"#FF800080", true, {1, 128 / 255.0f, 0, 128 / 255.0f}},
        {"#000000", true, {0, 0, 0, 1}},
        {"ff8000", false, {}},     // no '#'
        {"#ff800", false, {}},     // five digits
        {"#ff80001", false, {}},   // seven
        {"#gg0000", false, {}},    // not hex
        {"#+f0000", false, {}},    // a sign is not a digit
        {"#ff 000", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // Starting from 9, which no valid channel can reach, exposes a channel that the parser
        // forgot to write.
        mt::Color out{9, 9, 9, 9};
        EXPECT_EQ(JsonFields::ParseHexColor(c.text, out), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_FLOAT_EQ(out.r, c.color.r) << c.text;
        EXPECT_FLOAT_EQ(out.g, c.color.g) << c.text;
        EXPECT_FLOAT_EQ(out.b, c.color.b) << c.text;
        EXPECT_FLOAT_EQ(out.a, c.color.a) << c.text;
    }
}

// Three numbers are enough and give alpha 1. A bad channel is named by its index, counted from 0,
// while a wrong element count is reported against the whole field. After each failed read error()
// holds that read's message, even though the same reader has failed before.
TEST(JsonFields, ColourArraysAreCheckedChannelByChannel) {
    JsonFields in("a.json");
    mt::Color c;
    EXPECT_TRUE(in.ColorValue(json::array({0.5, 0.25, 1}), "tint", c));
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FALSE(in.ColorValue(json::array({0.5, 2, 1}), "tint", c));
    EXPECT_EQ(in.error(), "a.json: tint[1]: must lie between 0 and 1");
    EXPECT_FALSE(in.ColorValue(json::array({0.5, 1}), "tint", c));
    EXPECT_EQ(in.error(), "a.json: tint: must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
}

TEST(JsonFields, OptionalFieldsKeepTheirValueWhenAbsentAndNameTheirPlaceWhenBad) {
    const json doc = json::parse(R"({"merge": {"strength": 3, "shakes": 2.5, "on": 1}})");
    JsonFields in("levels/level01.json");
    // Both start at 7 so that a field that was read, giving 3, can be told from an absent one that
    // left the caller's default alone.
    float strength = 7, missing = 7;
    EXPECT_TRUE(in.OptNumber(doc["merge"], "strength", "merge", 0, 10, strength));
    EXPECT_TRUE(in.OptNumber(doc["merge"], "absent", "merge", 0, 10, missing));
    EXPECT_FLOAT_EQ(strength, 3);
    EXPECT_FLOAT_EQ(missing, 7);
    int shakes = 0;
    // Types are not converted: 2.5 is not rounded to a whole number, and below, 1 does not count
    // as true.
    EXPECT_FALSE(in.OptInteger(doc["merge"], "shakes", "merge", 0, 100, shakes));
    EXPECT_EQ(in.error(), "levels/level01.json: merge.shakes: must be a whole number");
    bool on = false;
    EXPECT_FALSE(in.OptBool(doc["merge"], "on", "merge", on));
    EXPECT_EQ(in.error(), "levels/level01.json: merge.on: must be true or false");
    EXPECT_FALSE(in.Keys(doc["merge"], "merge", {"strength", "shakes"}));
    EXPECT_EQ(in.error(), "levels/level01.json: merge.on: unknown field");
    // Only the keys of the object passed in are checked, so the unlisted field inside merge does
    // not matter here. An empty place stands for the top level.
    EXPECT_TRUE(in.Keys(doc, "", {"merge"}));
}

}  // namespace
