#pragma once
// Narrow wrappers over stb_image and stb_truetype, so only one file sees their code.
namespace mt::stb {

// RGBA pixels (free with FreeImage), or null.
unsigned char* LoadPng(const unsigned char* data, int size, int* width, int* height);
void FreeImage(unsigned char* pixels);
const char* LastImageError();

struct FontInfo;
// Keeps pointing into data, which must outlive the font.
FontInfo* OpenFont(const unsigned char* data);
void CloseFont(FontInfo* font);
float ScaleForPixelHeight(const FontInfo* font, float pixels);
void VerticalMetrics(const FontInfo* font, int* ascent, int* descent, int* lineGap);
bool HasGlyph(const FontInfo* font, int codepoint);
void HorizontalMetrics(const FontInfo* font, int codepoint, int* advance, int* leftBearing);
int Kerning(const FontInfo* font, int a, int b);
// Signed distance field of a glyph (free with FreeSdf), or null for blank glyphs.
unsigned char* GlyphSdf(const FontInfo* font, float scale, int codepoint, int padding, unsigned char onEdge,
                        float distScale, int* width, int* height, int* xoff, int* yoff);
void FreeSdf(unsigned char* sdf);

}  // namespace mt::stb
