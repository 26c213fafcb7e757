#pragma once
// A TrueType font turned into a distance-field glyph atlas, so text stays crisp at any size
// and can carry an outline. Lays out UTF-8 text in line units: one line is 1 unit high.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/BakedGlyphs.h"
#include "platform/render/Texture.h"
#include "platform/render/TextMesh.h"

namespace mt {

namespace stb {
struct FontInfo;
}

struct GlyphQuad {
    Vector2 min, max;      // layout units, y up
    Vector2 uvMin, uvMax;  // atlas coordinates, v down
};

struct TextLayoutSettings {
    float lineHeight = 1;   // output units per line
    float lineSpacing = 1;  // multiple of the line height between baselines
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    float wrapWidth = 0;  // output units; 0 never wraps
};

class Font {
public:
    // Null (and one error line naming the file) when the file is missing or not a font. The
    // glyphs' fields come from the baked file beside it when there is a good one (BakedGlyphs).
    static std::unique_ptr<Font> Load(const std::string& path);
    // Makes the fields of printable ASCII and writes them to the font's baked file (the build
    // runs this). error: "<path>: <problem>".
    static bool Bake(const std::string& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Appends the quads of the text placed so that the anchor point of its block is at the
    // origin; returns the block's size.
    Vector2 Layout(std::string_view utf8, const TextLayoutSettings& settings, std::vector<GlyphQuad>& out);
    // Width of one line of text in line units.
    float MeasureLine(std::string_view utf8);

    // Makes up to `glyphs` more of printable ASCII, so that ordinary text never grows the atlas
    // mid-game; returns how many it made (none once all are there).
    int WarmUp(int glyphs);

    const Texture& atlas() const { return _atlas; }
    // Distance-field spread in line units: how far an outline may reach.
    float spread() const;
    // Height of capital letters and digits, in line units.
    float capHeight() const { return _capHeight; }

private:
    struct Glyph {
        Vector2 min{0}, max{0};      // line units from the pen, y up
        Vector2 uvMin{0}, uvMax{0};
        float advance = 0;
        bool visible = false;
    };
    Font() = default;
    static std::unique_ptr<Font> Open(const std::string& path, std::string& error);
    BakedGlyphs::Field MakeField(int codepoint) const;
    const Glyph& GlyphFor(uint32_t codepoint);
    bool Pack(int w, int h, int& x, int& y);
    float LineWidth(const std::vector<uint32_t>& cps, size_t begin, size_t end);

    std::string _file;  // the font file, which stb reads glyphs from
    stb::FontInfo* _info = nullptr;
    float _scale = 0;    // font units to atlas pixels
    float _unitPx = 0;   // atlas pixels per line unit
    float _ascent = 0;   // line units above the baseline
    float _capHeight = 0.7f;
    std::unordered_map<uint32_t, Glyph> _glyphs;
    std::map<uint32_t, BakedGlyphs::Field> _baked;  // fields read ahead and not placed yet
    std::vector<uint32_t> _codepoints;  // reused by Layout
    Texture _atlas;
    int _shelfX = 0, _shelfY = 0, _shelfH = 0;
    uint32_t _warmed = 32;  // printable ASCII below this is made
};

}  // namespace mt
