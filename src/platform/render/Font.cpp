/*
 * Turns a font file into glyph quads through one growing atlas. Load opens the font, takes in
 * baked fields and measures the capital height; Bake uses the same Open and MakeField to write
 * those fields ahead. At run time MeasureLine, Layout and WarmUp all go through GlyphFor, which on
 * first use takes a baked field or makes one, packs it into the atlas and caches the result.
 * Measuring and laying out therefore change the glyph cache, the atlas and the shared _codepoints
 * buffer. Metrics are kept in line units, atlas pixels divided by 56, and Layout scales them at
 * the end.
 */
#include "platform/render/Font.h"

#include <algorithm>

#include "platform/core/FileBytes.h"
#include "platform/core/Log.h"
#include "platform/render/StbImplementation.h"

namespace mt {
namespace {
constexpr int kAtlasSize = 1024;
constexpr size_t kMaxFontBytes = 16u << 20;
constexpr float kGlyphPixels = 56;  // atlas pixels per line
constexpr int kPadding = 7;         // distance-field reach in atlas pixels
constexpr unsigned char kOnEdge = 128;
// The field falls from 128 at the outline to 0 at the padding's rim: 128 / 7 is about 18.3 per
// pixel, and 7 pixels use up all 128.
constexpr float kDistScale = 128.0f / kPadding;
// Bake and Load pass this same set, so changing a constant above puts existing baked files out of
// use until they are baked again.
constexpr BakedGlyphs::Settings kFieldSettings{kGlyphPixels, kPadding, kOnEdge, kDistScale};

std::span<const uint8_t> FileSpan(const std::string& file) {
    return {reinterpret_cast<const uint8_t*>(file.data()), file.size()};
}

// Decodes by the lead byte's length bits, then adds six bits per continuation byte: C3 A9 gives 3,
// then 3 << 6 | 0x29 = 0xE9. Replaces what out held.
void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0;
        int extra = 0;
        if (c < 0x80) cp = c;
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1Fu; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0Fu; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07u; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= s.size()) { ok = false; break; }
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Only the lead byte is skipped, so a valid character right after a broken sequence is
        // still read. E2 82 at the end of the text gives two U+FFFD.
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}
}  // namespace

std::unique_ptr<Font> Font::Open(const std::string& path, std::string& error) {
    std::unique_ptr<Font> f(new Font());
    if (!FileBytes::Read(path, kMaxFontBytes, f->_file, error)) return nullptr;
    // _info reads from _file's bytes for the font's whole life, so _file must not change after
    // this. An empty file never reaches stb.
    f->_info = f->_file.empty() ? nullptr : stb::OpenFont(reinterpret_cast<const unsigned char*>(f->_file.data()));
    if (!f->_info) {
        error = path + ": not a TrueType font";
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stb::VerticalMetrics(f->_info, &ascent, &descent, &gap);
    f->_scale = stb::ScaleForPixelHeight(f->_info, kGlyphPixels);
    f->_unitPx = kGlyphPixels;
    f->_ascent = static_cast<float>(ascent) * f->_scale / kGlyphPixels;
    f->_atlas = Texture(kAtlasSize, kAtlasSize, 1);
    f->_atlas.name = path;
    f->_atlas.mipmaps = false;
    return f;
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::string error;
    std::unique_ptr<Font> f = Open(path, error);
    if (!f) {
        Log::Error(error);
        return nullptr;
    }
    // A false result with an empty error means there is no baked file and stays silent. A bad one
    // is logged, but loading goes on either way.
    if (!BakedGlyphs::Read(BakedGlyphs::PathFor(path), FileSpan(f->_file), kFieldSettings, f->_baked, error) &&
        !error.empty())
        Log::Error(error);
    // Without baked fields, the rest of printable ASCII comes a few glyphs a frame (WarmUp), or
    // when first drawn: the distance fields take about a millisecond a glyph, too long for the
    // first frame.
    const Glyph& h = f->GlyphFor('H');
    // The quad's top includes the field's padding, so 7 / 56 = 0.125 is taken off: a top at 47 /
    // 56 leaves 40 / 56, about 0.71. If nothing was drawn, the default stays.
    if (h.visible) f->_capHeight = h.max.y - static_cast<float>(kPadding) / kGlyphPixels;
    return f;
}

bool Font::Bake(const std::string& path, std::string& error) {
    const std::unique_ptr<Font> f = Open(path, error);
    if (!f) return false;
    std::map<uint32_t, BakedGlyphs::Field> fields;
    // Codes the font lacks are left out, and GlyphFor gives them its fallback at run time.
    for (int c = 32; c < 127; ++c)
        if (stb::HasGlyph(f->_info, c)) fields[static_cast<uint32_t>(c)] = f->MakeField(c);
    return BakedGlyphs::Write(BakedGlyphs::PathFor(path), FileSpan(f->_file), kFieldSettings, fields, error);
}

Font::~Font() {
    if (_info) stb::CloseFont(_info);
}

// _warmed keeps the place between calls, and glyphs already cached are passed over without
// counting. If 32 to 34 are new, WarmUp(3) makes them and leaves _warmed at 35.
int Font::WarmUp(int glyphs) {
    int made = 0;
    for (; _warmed < 127 && made < glyphs; ++_warmed) {
        if (_glyphs.contains(_warmed)) continue;
        GlyphFor(_warmed);
        ++made;
    }
    return made;
}

float Font::spread() const { return static_cast<float>(kPadding) / _unitPx; }

// Fills shelves from left to right and starts a new one below the tallest glyph when the width
// runs out. Space is never given back; false means the glyph does not fit.
bool Font::Pack(int w, int h, int& x, int& y) {
    if (_shelfX + w > _atlas.width) {
        _shelfX = 0;
        _shelfY += _shelfH;
        _shelfH = 0;
    }
    if (_shelfY + h > _atlas.height || w > _atlas.width) return false;
    x = _shelfX;
    y = _shelfY;
    // One free pixel to the right and below keeps neighbouring fields from touching.
    _shelfX += w + 1;
    _shelfH = std::max(_shelfH, h + 1);
    return true;
}

BakedGlyphs::Field Font::MakeField(int codepoint) const {
    BakedGlyphs::Field f;
    unsigned char* sdf = stb::GlyphSdf(_info, _scale, codepoint, kPadding, kOnEdge, kDistScale, &f.w, &f.h, &f.xoff, &f.yoff);
    // Returns a fresh field, not f, so sizes and pixels stay in step: no pixels, zero size.
    if (!sdf) return {};
    f.pixels.assign(sdf, sdf + static_cast<size_t>(f.w) * static_cast<size_t>(f.h));
    stb::FreeSdf(sdf);
    return f;
}

// The returned reference stays valid while more glyphs are added, since unordered_map does not
// move its elements and none are erased here.
const Font::Glyph& Font::GlyphFor(uint32_t cp) {
    if (auto it = _glyphs.find(cp); it != _glyphs.end()) return it->second;
    Glyph g;
    const int codepoint = static_cast<int>(cp);
    if (!stb::HasGlyph(_info, codepoint) && cp != ' ') {
        // Unknown characters show as a question mark rather than vanishing.
        const Glyph fallback = cp != '?' ? GlyphFor('?') : Glyph{};
        // The copy shares the question mark's place in the atlas. A font without '?' ends the
        // recursion with an empty glyph of no width.
        return _glyphs.emplace(cp, fallback).first->second;
    }
    int advance = 0, bearing = 0;
    stb::HorizontalMetrics(_info, codepoint, &advance, &bearing);
    g.advance = static_cast<float>(advance) * _scale / _unitPx;
    BakedGlyphs::Field field;
    if (auto baked = _baked.find(cp); baked != _baked.end()) {
        // Each baked field is used once; moving it out and erasing it frees its memory once it is
        // in the atlas.
        field = std::move(baked->second);
        _baked.erase(baked);
    } else {
        field = MakeField(codepoint);
    }
    const int w = field.w, h = field.h;
    int ax = 0, ay = 0;
    // A space or a glyph that finds no room keeps its advance but stays invisible, and is cached
    // that way.
    if (!field.pixels.empty() && Pack(w, h, ax, ay)) {
        for (int row = 0; row < h; ++row)
            std::copy_n(field.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(w), w, _atlas.Pixel(ax, ay + row));
        _atlas.MarkChanged();
        g.visible = true;
        // yoff counts down from the baseline while line units count up, hence the signs: yoff -47
        // and h 54 give a top of 47 / 56 and a bottom of -7 / 56.
        g.min = {static_cast<float>(field.xoff) / _unitPx, -static_cast<float>(field.yoff + h) / _unitPx};
        g.max = {static_cast<float>(field.xoff + w) / _unitPx, -static_cast<float>(field.yoff) / _unitPx};
        // The width divides both axes, which holds because the atlas is square.
        const auto size = static_cast<float>(_atlas.width);
        g.uvMin = {static_cast<float>(ax) / size, static_cast<float>(ay) / size};
        g.uvMax = {static_cast<float>(ax + w) / size, static_cast<float>(ay + h) / size};
    }
    return _glyphs.emplace(cp, g).first->second;
}

float Font::LineWidth(const std::vector<uint32_t>& cps, size_t begin, size_t end) {
    float w = 0;
    for (size_t i = begin; i < end; ++i) {
        w += GlyphFor(cps[i]).advance;
        // Kerning counts only between two glyphs of the range, just as Layout moves its pen, so
        // widths and placed glyphs agree.
        if (i + 1 < end) w += static_cast<float>(stb::Kerning(_info, static_cast<int>(cps[i]), static_cast<int>(cps[i + 1]))) * _scale / _unitPx;
    }
    return w;
}

// Overwrites _codepoints, which Layout reads throughout, so it must not be called from inside
// Layout.
float Font::MeasureLine(std::string_view utf8) {
    DecodeUtf8(utf8, _codepoints);
    return LineWidth(_codepoints, 0, _codepoints.size());
}

Vector2 Font::Layout(std::string_view utf8, const TextLayoutSettings& s, std::vector<GlyphQuad>& out) {
    DecodeUtf8(utf8, _codepoints);
    const std::vector<uint32_t>& cps = _codepoints;
    const float unit = s.lineHeight;
    const float wrap = unit > 0 ? s.wrapWidth / unit : 0;

    // Break into lines: at '\n', and at the last space before the wrap width.
    struct Line {
        size_t begin, end;
        float width;
    };
    // Text beyond 64 lines is not laid out.
    Line lines[64];
    size_t lineCount = 0;
    size_t start = 0;
    // The <= lets empty text, or text ending in '\n', give an empty last line, so lineCount is at
    // least 1 below.
    while (start <= cps.size() && lineCount < std::size(lines)) {
        size_t end = start;
        while (end < cps.size() && cps[end] != '\n') ++end;
        size_t lineEnd = end;
        if (wrap > 0) {
            size_t lastSpace = SIZE_MAX;
            float width = 0;
            for (size_t i = start; i < end; ++i) {
                if (cps[i] == ' ') lastSpace = i;
                width += GlyphFor(cps[i]).advance;
                // With advances of 0.5 and a wrap of 2, "aa bb" passes the limit at the last b and
                // breaks at the space. A word wider than the limit runs over until the next space.
                if (width > wrap && lastSpace != SIZE_MAX && lastSpace > start) {
                    lineEnd = lastSpace;
                    break;
                }
            }
        }
        lines[lineCount++] = {start, lineEnd, LineWidth(cps, start, lineEnd)};
        if (lineEnd == cps.size()) break;
        start = lineEnd + 1;  // skip the '\n' or the breaking space
    }

    float blockWidth = 0;
    for (size_t i = 0; i < lineCount; ++i) blockWidth = std::max(blockWidth, lines[i].width);
    const float advanceY = s.lineSpacing;
    // Vertical extent in line units, baseline of line 0 at y = 0: from the capital height of
    // the first line down to the last baseline, so digits and capitals centre by their look.
    const float top = _capHeight;
    // Three lines at spacing 1 and capital height 0.7 give bottom -2 and height 2.7; descenders
    // are not counted.
    const float bottom = -advanceY * static_cast<float>(lineCount - 1);
    const float blockHeight = top - bottom;

    // Relies on the anchors being numbered row by row: 5 gives column 2 and row 1, right and
    // middle.
    const int col = static_cast<int>(s.anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(s.anchor) / 3;  // 0 upper, 1 middle, 2 lower
    const float originX = col == 0 ? 0 : (col == 1 ? blockWidth * 0.5f : blockWidth);
    const float originY = row == 0 ? top : (row == 1 ? (top + bottom) * 0.5f : bottom);

    for (size_t li = 0; li < lineCount; ++li) {
        const Line& line = lines[li];
        // Alignment shifts each line within the block; the anchor's origin then shifts the block
        // as a whole.
        float pen = 0;
        if (s.alignment == TextAlignment::Center) pen = (blockWidth - line.width) * 0.5f;
        else if (s.alignment == TextAlignment::Right) pen = blockWidth - line.width;
        const float baseline = -advanceY * static_cast<float>(li);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = GlyphFor(cps[i]);
            if (g.visible) {
                GlyphQuad q;
                q.min = (Vector2(pen, baseline) + g.min - Vector2(originX, originY)) * unit;
                q.max = (Vector2(pen, baseline) + g.max - Vector2(originX, originY)) * unit;
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                out.push_back(q);
            }
            // Invisible glyphs move the pen too, which is how spaces get their width.
            pen += g.advance;
            if (i + 1 < line.end)
                pen += static_cast<float>(stb::Kerning(_info, static_cast<int>(cps[i]), static_cast<int>(cps[i + 1]))) * _scale / _unitPx;
        }
    }
    return Vector2(blockWidth, blockHeight) * unit;
}

}  // namespace mt
