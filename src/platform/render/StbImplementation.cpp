// The stb single-header libraries' code, compiled once for the renderer, kept file-local.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC

#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb_image.h>
#include <stb_truetype.h>
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "platform/render/StbImplementation.h"

namespace mt::stb {

unsigned char* LoadPng(const unsigned char* data, int size, int* w, int* h) {
    int channels = 0;
    // The 4 forces RGBA output whatever the file stores; channels receives the file's own count,
    // which is not needed.
    return stbi_load_from_memory(data, size, w, h, &channels, 4);
}
void FreeImage(unsigned char* pixels) { stbi_image_free(pixels); }
const char* LastImageError() { return stbi_failure_reason(); }

// Only declared in the header, so the stb type stays out of every file that includes it.
struct FontInfo {
    stbtt_fontinfo info;
};
FontInfo* OpenFont(const unsigned char* data) {
    auto* f = new FontInfo;
    // Index 0 picks the first font when the data is a collection. A failed init gives null, with
    // nothing left to close.
    if (!stbtt_InitFont(&f->info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        delete f;
        return nullptr;
    }
    return f;
}
void CloseFont(FontInfo* f) { delete f; }
// The factor turns font units into pixels: with ascent 800 and descent -200, 20 pixels give 20 /
// 1000 = 0.02. The metrics and kerning below are unscaled and need it applied.
float ScaleForPixelHeight(const FontInfo* f, float pixels) { return stbtt_ScaleForPixelHeight(&f->info, pixels); }
void VerticalMetrics(const FontInfo* f, int* ascent, int* descent, int* lineGap) {
    stbtt_GetFontVMetrics(&f->info, ascent, descent, lineGap);
}
// Glyph index 0 is the font's "missing character" glyph.
bool HasGlyph(const FontInfo* f, int codepoint) { return stbtt_FindGlyphIndex(&f->info, codepoint) != 0; }
void HorizontalMetrics(const FontInfo* f, int codepoint, int* advance, int* leftBearing) {
    stbtt_GetCodepointHMetrics(&f->info, codepoint, advance, leftBearing);
}
int Kerning(const FontInfo* f, int a, int b) { return stbtt_GetCodepointKernAdvance(&f->info, a, b); }
unsigned char* GlyphSdf(const FontInfo* f, float scale, int codepoint, int padding, unsigned char onEdge, float distScale,
                        int* w, int* h, int* xoff, int* yoff) {
    // Values equal onEdge on the outline and rise inwards by distScale per pixel: with 128 and 32,
    // one pixel inside reads 160 and one outside 96.
    return stbtt_GetCodepointSDF(&f->info, scale, codepoint, padding, onEdge, distScale, w, h, xoff, yoff);
}
void FreeSdf(unsigned char* sdf) { stbtt_FreeSDF(sdf, nullptr); }

}  // namespace mt::stb
