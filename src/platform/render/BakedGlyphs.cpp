/*
 * Saves a font's glyph fields to one file and loads them again, but only for the very font bytes
 * and settings they were made with. Both directions build the same header: Write puts it first and
 * Read compares it byte for byte before it looks at any glyph. Entries follow with no padding or
 * index, so they can only be read in order, and Read hands over either the complete set or an
 * empty map.
 */
#include "platform/render/BakedGlyphs.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/core/FileBytes.h"

namespace mt {
namespace {

constexpr char kMagic[8] = {'M', 'T', 'G', 'L', 'Y', 'P', 'H', '1'};
constexpr size_t kMaxFileBytes = 8u << 20;
constexpr uint32_t kMaxGlyphs = 4096;
constexpr int kMaxSide = 1024;  // the atlas's side

uint64_t Hash(std::span<const uint8_t> bytes) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// Shifting out the bytes gives the same file whatever the machine's byte order: 0x01020304 is
// stored as 04 03 02 01.
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutFloat(std::string& out, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Put32(out, bits);
}

// The header: the font's size and hash, then the settings, each as four little-endian bytes.
std::string Header(std::span<const uint8_t> font, const BakedGlyphs::Settings& s) {
    // The length is passed because kMagic has no closing zero. The whole header is 8 + 7 * 4 = 36
    // bytes.
    std::string out(kMagic, sizeof kMagic);
    const uint64_t hash = Hash(font);
    Put32(out, static_cast<uint32_t>(hash));
    Put32(out, static_cast<uint32_t>(hash >> 32));
    Put32(out, static_cast<uint32_t>(font.size()));
    PutFloat(out, s.pixelHeight);
    Put32(out, static_cast<uint32_t>(s.padding));
    Put32(out, static_cast<uint32_t>(s.onEdge));
    PutFloat(out, s.distScale);
    return out;
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}
    bool U32(uint32_t& v) {
        // _at never passes the end, so this subtraction cannot wrap around; the other reads rely
        // on that too.
        if (_bytes.size() - _at < 4) return false;
        v = 0;
        // The inner cast keeps bytes of 0x80 and above from being sign-extended over the higher
        // bits.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(_bytes[_at + i])) << (8 * i);
        _at += 4;
        return true;
    }
    bool Int(int& v, int lo, int hi) {
        uint32_t u = 0;
        if (!U32(u)) return false;
        // Offsets may be negative: -3 is stored as 0xFFFFFFFD and comes back as -3 here.
        v = static_cast<int>(static_cast<int32_t>(u));
        return v >= lo && v <= hi;
    }
    bool Bytes(size_t n, std::vector<uint8_t>& out) {
        if (_bytes.size() - _at < n) return false;
        out.assign(_bytes.begin() + static_cast<std::ptrdiff_t>(_at), _bytes.begin() + static_cast<std::ptrdiff_t>(_at + n));
        _at += n;
        return true;
    }
    bool Skip(std::string_view expected) {
        if (_bytes.substr(_at, expected.size()) != expected) return false;
        _at += expected.size();
        return true;
    }
    bool atEnd() const { return _at == _bytes.size(); }

private:
    std::string_view _bytes;
    size_t _at = 0;
};

}  // namespace

std::string BakedGlyphs::PathFor(const std::string& fontPath) {
    const size_t dot = fontPath.rfind('.');
    const size_t slash = fontPath.rfind('/');
    // A dot in a folder name is not an extension: "a.b/Sans" becomes "a.b/Sans.glyphs", while
    // "a/Sans.ttf" becomes "a/Sans.glyphs".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? fontPath.substr(0, dot) : fontPath) + ".glyphs";
}

bool BakedGlyphs::Write(const std::string& path, std::span<const uint8_t> font, const Settings& settings,
                        const std::map<uint32_t, Field>& fields, std::string& error) {
    std::string out = Header(font, settings);
    Put32(out, static_cast<uint32_t>(fields.size()));
    for (const auto& [codepoint, f] : fields) {
        Put32(out, codepoint);
        for (const int v : {f.w, f.h, f.xoff, f.yoff}) Put32(out, static_cast<uint32_t>(v));
        // No length is stored; Read takes w * h bytes, so pixels must hold exactly that many or
        // every later entry is misread.
        out.append(reinterpret_cast<const char*>(f.pixels.data()), f.pixels.size());
    }
    // Written beside and renamed, so a build stopped half-way leaves no damaged file.
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        // A failed open or write leaves the stream in a failed state, so this one check covers
        // them as well. The block closes the file before the rename.
        if (!file.flush()) {
            error = temporary + ": cannot be written";
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot be written";
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool BakedGlyphs::Read(const std::string& path, std::span<const uint8_t> font, const Settings& settings,
                       std::map<uint32_t, Field>& fields, std::string& error) {
    fields.clear();
    error.clear();
    // A missing file is no error: the result is false with the error text left empty.
    if (::access(path.c_str(), F_OK) != 0) return false;
    std::string bytes;
    if (!FileBytes::Read(path, kMaxFileBytes, bytes, error)) return false;
    Reader in(bytes);
    if (!in.Skip(Header(font, settings))) {
        error = path + ": made for another font file or other settings; not used";
        return false;
    }
    uint32_t count = 0;
    bool ok = in.U32(count) && count <= kMaxGlyphs;
    for (uint32_t i = 0; ok && i < count; ++i) {
        uint32_t codepoint = 0;
        Field f;
        // The checks run left to right, so both sides are known to be within 0..1024 before they
        // are multiplied, and one glyph takes at most 1 MiB. A side of 0 is valid and reads no
        // pixels.
        ok = in.U32(codepoint) && in.Int(f.w, 0, kMaxSide) && in.Int(f.h, 0, kMaxSide) &&
             in.Int(f.xoff, -kMaxSide, kMaxSide) && in.Int(f.yoff, -kMaxSide, kMaxSide) &&
             in.Bytes(static_cast<size_t>(f.w) * static_cast<size_t>(f.h), f.pixels);
        if (ok) fields[codepoint] = std::move(f);
    }
    // Bytes left over after the last glyph count as damage too.
    if (!ok || !in.atEnd()) {
        error = path + ": damaged (glyph entries cut short or out of range); not used";
        fields.clear();
        return false;
    }
    return true;
}

}  // namespace mt
