#pragma once
// Distance fields of a font's glyphs made ahead, at build time, so that starting the game makes
// none: a file beside the font (Comfortaa-Bold.glyphs by Comfortaa-Bold.ttf) holding each
// glyph's field exactly as the font would make it. The file names the font's bytes (size and
// hash) and the field's settings; one that does not match them, or is damaged, is not used,
// and the font makes its glyphs as they are drawn, as it does without the file.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace mt {

class BakedGlyphs {
public:
    // How the fields are made; a file made with other settings is not used.
    struct Settings {
        float pixelHeight = 0;
        int padding = 0;
        int onEdge = 0;
        float distScale = 0;
    };
    // One glyph's field: w x h bytes, rows from the top, placed at (xoff, yoff) from the pen in
    // atlas pixels. A glyph with no outline (a space) has none.
    struct Field {
        int w = 0, h = 0, xoff = 0, yoff = 0;
        std::vector<uint8_t> pixels;
    };

    static std::string PathFor(const std::string& fontPath);

    static bool Write(const std::string& path, std::span<const uint8_t> font, const Settings& settings,
                      const std::map<uint32_t, Field>& fields, std::string& error);
    // A missing file is no error (the build makes none for the page); a damaged one or one for
    // another font or other settings is, naming the file.
    static bool Read(const std::string& path, std::span<const uint8_t> font, const Settings& settings,
                     std::map<uint32_t, Field>& fields, std::string& error);
};

}  // namespace mt
