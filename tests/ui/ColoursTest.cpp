// The id colours: the stock list keeps every id clearly apart however a level turns it, every
// shipped level's colours do too, and the numbers read on every one of them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "puzzle/LevelWriter.h"
#include "content/LevelFile.h"
#include "content/Palette.h"

namespace {

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(const mt::Color& c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float Contrast(const mt::Color& a, const mt::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// CIE 1976 distance in L*a*b* (D65): about 2.3 is the smallest difference people notice; 25 and
// more is a different colour at a glance.
mt::Vector3 Lab(const mt::Color& c) {
    const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
float Distance(const mt::Color& a, const mt::Color& b) { return glm::length(Lab(a) - Lab(b)); }

std::string Hex(const mt::Color& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

// Every two entries apart, so every stretch of the list a turn puts side by side is apart too;
// and each colour carries a readable number: the white fill stands out from its dark rim, and
// one of them from the ball, at least as much as large text needs (3:1).
void ExpectDistinctAndReadable(const std::vector<mt::Color>& colours) {
    EXPECT_GE(Contrast(Palette::NumberFill, Palette::NumberRim), 7.0f);
    for (size_t i = 0; i < colours.size(); ++i) {
        EXPECT_GE(std::max(Contrast(colours[i], Palette::NumberFill), Contrast(colours[i], Palette::NumberRim)), 3.0f)
            << Hex(colours[i]) << ": the number does not read on it";
        for (size_t j = i + 1; j < colours.size(); ++j)
            EXPECT_GE(Distance(colours[i], colours[j]), 25.0f) << Hex(colours[i]) << " and " << Hex(colours[j]);
    }
}

TEST(Colours, TheStockListKeepsEveryIdApartAndReadable) {
    std::vector<mt::Color> stock;
    for (unsigned rgb : Palette::StockColours) stock.push_back(Palette::FromRgb(rgb));
    ASSERT_GE(stock.size(), 12u);
    ExpectDistinctAndReadable(stock);
    // A level without colours of its own gets the whole list, so every turn draws on all of it.
    LevelData level;
    std::string error;
    ASSERT_TRUE(LevelFile::Parse(R"({"board": ["1 1 2 2"]})", "plain.json", level, error)) << error;
    EXPECT_EQ(level.colors.size(), stock.size());
    EXPECT_EQ(level.colors.front(), stock.front());
    // The level generator writes the same list into the files it makes.
    std::vector<std::string> written;
    for (const mt::Color& c : stock) written.push_back(Hex(c));
    EXPECT_EQ(LevelWriter::StockColors(), written);
}

TEST(Colours, EveryShippedLevelKeepsItsIdsApart) {
    std::ifstream in(std::string(MT_SOURCE_DIR) + "/assets/build.json");
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json build = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(build.is_discarded());
    int levels = 0;
    for (const auto& name : build["scenes"]) {
        if (name == "boot") continue;
        SCOPED_TRACE(name.get<std::string>());
        LevelData level;
        std::string error;
        ASSERT_TRUE(LevelFile::Load(std::string(MT_SOURCE_DIR) + "/assets/levels/" + name.get<std::string>() + ".json",
                                    level, error))
            << error;
        ExpectDistinctAndReadable(level.customColors.empty() ? level.colors : level.customColors);
        ++levels;
    }
    EXPECT_GE(levels, 8);
}

}  // namespace
