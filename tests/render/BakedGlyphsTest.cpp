// Glyph fields baked at build time must draw exactly what the font makes itself, and a baked
// file that is damaged or made for another font must be set aside (one line naming it) without
// changing a single atlas pixel.
#include "platform/render/BakedGlyphs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../core/TestEngine.h"
#include "../storage/TempFolder.h"
#include "platform/render/Font.h"

namespace {

using mt::Font;

const std::string kFonts = std::string(MT_DEFAULT_DATA_DIR) + "/fonts/";
const std::string kText = "LOADING... Level 60: 1234567890 Qjy?";

struct Drawn {
    std::vector<mt::GlyphQuad> quads;
    std::vector<uint8_t> atlas;
};

// Laying out the text makes its glyphs first, then WarmUp fills in the rest. As this order is the
// same on each call, two atlases can be compared byte for byte. A font that fails to load gives an
// empty result.
Drawn Draw(const std::string& fontPath) {
    Drawn out;
    const std::unique_ptr<Font> font = Font::Load(fontPath);
    if (!font) return out;
    font->Layout(kText, {}, out.quads);
    // WarmUp returns how many glyphs it made, at most 10 here, and 0 once none are left.
    while (font->WarmUp(10) > 0) {}
    // Copied out, because the font and its atlas are destroyed on return.
    out.atlas = font->atlas().pixels;
    return out;
}

void ExpectSame(const Drawn& a, const Drawn& b) {
    ASSERT_EQ(a.quads.size(), b.quads.size());
    for (size_t i = 0; i < a.quads.size(); ++i) {
        EXPECT_EQ(a.quads[i].min, b.quads[i].min) << i;
        EXPECT_EQ(a.quads[i].max, b.quads[i].max) << i;
        EXPECT_EQ(a.quads[i].uvMin, b.quads[i].uvMin) << i;
    }
    EXPECT_TRUE(a.atlas == b.atlas) << "the atlases differ";
}

class BakedGlyphsTest : public ::testing::Test {
protected:
    // Draws the reference before any baked file exists; the tests compare their later drawings
    // with it.
    void SetUp() override {
        std::filesystem::copy_file(kFonts + "Comfortaa-Bold.ttf", Font());
        std::filesystem::copy_file(kFonts + "Comfortaa-Regular.ttf", folder.File("Other.ttf"));
        mt::test::LogCapture quiet;
        made = Draw(Font());  // no baked file yet: every field made by the font
        // Two failed loads would compare equal, so an empty reference must stop the test here.
        ASSERT_FALSE(made.quads.empty());
        ASSERT_EQ(quiet.lines.size(), 0u);
    }
    // Hides the type mt::Font within the fixture, but Font::Bake still finds the type, since
    // lookup before :: passes over functions.
    std::string Font() const { return folder.File("Game.ttf"); }
    std::string Baked() const { return folder.File("Game.glyphs"); }

    mt::test::TempFolder folder;
    Drawn made;
};

TEST_F(BakedGlyphsTest, BakedFieldsDrawWhatTheFontMakes) {
    std::string error;
    ASSERT_TRUE(Font::Bake(Font(), error)) << error;
    // Without the file the font would make its own fields and the comparison below would pass
    // having tested nothing.
    ASSERT_TRUE(std::filesystem::exists(Baked()));
    mt::test::LogCapture log;
    ExpectSame(Draw(Font()), made);
    EXPECT_EQ(log.lines.size(), 0u);
}

TEST_F(BakedGlyphsTest, ABadBakedFileIsSetAsideAndTheFontMakesItsFields) {
    std::string error;
    ASSERT_TRUE(Font::Bake(Font(), error)) << error;
    ASSERT_TRUE(Font::Bake(folder.File("Other.ttf"), error)) << error;
    std::ifstream in(Baked(), std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::string huge = good;
    // Changed in place, so the length stays right and a size check alone would not notice.
    huge[45] = '\x7f';  // the first glyph's width, past the atlas
    std::string other;
    {
        std::ifstream o(folder.File("Other.glyphs"), std::ios::binary);
        other.assign(std::istreambuf_iterator<char>(o), std::istreambuf_iterator<char>());
    }
    // The first three derive from this font's own baked file. An intact file of another font and
    // an empty one expect the mismatch message instead.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() - 100), "damaged"},
        {"a byte too many", good + "x", "damaged"},
        {"a field past the atlas", huge, "damaged"},
        {"another font's", other, "made for another font file or other settings"},
        {"empty", "", "made for another font file or other settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before Draw loads the font.
        std::ofstream(Baked(), std::ios::binary | std::ios::trunc) << c.bytes;
        mt::test::LogCapture log;
        ExpectSame(Draw(Font()), made);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, mt::LogLevel::Error);
        // rfind from position 0 can match only at the start, making this a prefix test.
        EXPECT_EQ(log.lines[0].text.rfind(Baked() + ": ", 0), 0u) << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find(c.reason), std::string::npos) << log.lines[0].text;
    }
}

TEST(BakedGlyphs, LiesBesideItsFont) {
    EXPECT_EQ(mt::BakedGlyphs::PathFor("data/fonts/Comfortaa-Bold.ttf"), "data/fonts/Comfortaa-Bold.glyphs");
    // The dot in a folder name is no extension: the suffix is appended to Plain, not put in place
    // of ".d/Plain".
    EXPECT_EQ(mt::BakedGlyphs::PathFor("data/fonts.d/Plain"), "data/fonts.d/Plain.glyphs");
}

}  // namespace
