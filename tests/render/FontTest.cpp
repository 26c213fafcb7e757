// The game's font as the build cuts it down: every printable ASCII glyph is there, made when
// first drawn or a few at a time by WarmUp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Font.h"

namespace {

using mt::Font;

std::unique_ptr<Font> GameFont() { return Font::Load(std::string(MT_DEFAULT_DATA_DIR) + "/fonts/Comfortaa-Bold.ttf"); }

TEST(FontTest, TheCutFontDrawsEveryPrintableAsciiGlyphAsItself) {
    const auto font = GameFont();
    ASSERT_TRUE(font);
    std::string printable;
    for (char c = 33; c < 127; ++c) printable += c;
    std::vector<mt::GlyphQuad> quads;
    font->Layout(printable, {}, quads);
    ASSERT_EQ(quads.size(), printable.size());
    // A missing glyph would draw as the question mark's quad.
    std::vector<mt::GlyphQuad> question;
    font->Layout("?", {}, question);
    for (size_t i = 0; i < printable.size(); ++i) {
        if (printable[i] == '?') continue;
        EXPECT_NE(quads[i].uvMin, question[0].uvMin) << "'" << printable[i] << "' is not in the font";
    }
}

TEST(FontTest, WarmUpMakesWhatIsLeftOfPrintableAsciiInSteps) {
    const auto font = GameFont();
    ASSERT_TRUE(font);
    std::vector<mt::GlyphQuad> quads;
    font->Layout("Ab", {}, quads);  // made when drawn
    int made = 0;
    for (int step = font->WarmUp(10); step > 0; step = font->WarmUp(10)) {
        EXPECT_LE(step, 10);
        made += step;
    }
    // 95 in all (the space included); 'H' comes with the font (its cap height), 'A' and 'b' were drawn.
    EXPECT_EQ(made, 95 - 3);
    EXPECT_EQ(font->WarmUp(10), 0);
}

}  // namespace
