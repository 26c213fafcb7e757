// Level codes: a level in a short text for links, and back.
//
// In this file:
//   the format             the bytes a code holds, field by field (below the includes)
//   flags and caps         which optional parts a code has; ids, names and checksum limits
//   Sextet, Crc32, ...     base64url digits, the checksum, bit widths, plain model names
//   Writer, Reader         varints, symbols and colours in and out, the reader capped at the
//                          bytes it was given
//   ModelTable             version 1's numbering of the models (append only)
//   Encode                 a LevelData into a code, refusing what a code cannot hold
//   Decode                 a code back, every cap checked before a field is used, then read
//                          again as a level file so a code keeps the file's rules
#include "content/LevelCode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "content/LevelFile.h"
#include "content/Palette.h"
#include "puzzle/LevelBoard.h"
#include "platform/core/CappedJson.h"

// The code is the version character, then base64url (no padding) of these bytes:
//   varint length   of all the bytes, this field and the checksum included
//   varint rows, varint cols, varint flags, varint highest id H
//   [max merge]     varint merge.maxDuration in hundredths of a second
//   [camera]        varint camera.fieldOfView, varint camera.tilt, whole degrees
//   [card]          varint: the teaching card, 1 + its place in the level reader's list
//   cells           rows * cols symbols of bitWidth(H + 1) bits, high bit first, padded to a
//                   byte: 0 no cell, 1 off, k + 1 id k
//   models          one entry per id 1..H (see Model below)
//   [cell models]   varint count, then per cell: varint row * cols + col, model entry
//   [colors]        varint count, then 3 bytes (4 with the alpha flag) per colour
//   [customColors]  the same
//   checksum        CRC-32 (IEEE) of the version character and every byte before it, big-endian
namespace {

// These bit positions are part of the format: moving one would make existing codes read as
// different levels. Each optional field is present exactly when its bit is set, and Encode and
// Decode must handle those fields in the same order. The two alpha bits only tell how wide the
// entries of their colour list are.
constexpr unsigned kDiagonal = 1u << 0;
constexpr unsigned kDice = 1u << 1;
constexpr unsigned kLarge = 1u << 2;
constexpr unsigned kPlaysOn = 1u << 3;  // a dead end does not fail at once
constexpr unsigned kNoModelScenes = 1u << 4;
constexpr unsigned kCellModels = 1u << 5;
constexpr unsigned kColors = 1u << 6;
constexpr unsigned kColorsAlpha = 1u << 7;
constexpr unsigned kCustomColors = 1u << 8;
constexpr unsigned kCustomColorsAlpha = 1u << 9;
constexpr unsigned kMaxMerge = 1u << 10;
constexpr unsigned kCamera = 1u << 11;  // the lens and tilt a big board is seen with
constexpr unsigned kCard = 1u << 12;    // the level opens with a teaching card
// The largest flags value, 8191, which Decode uses as its upper limit. An unknown bit is therefore
// refused, not skipped, since it could announce a field that shifts everything after it. A new
// flag has to raise this shift too.
constexpr unsigned kAllFlags = (1u << 13) - 1;

// A model entry: 0 none, 1..254 the table's entry n - 1, 255 a name of 1 to 64 bytes follows
// (its length first).
constexpr uint8_t kModelByName = 255;
// Caps both the highest id and the length of a colour list. At 999 a cell symbol takes 10 bits, as
// the largest symbol is 1000.
constexpr int kMaxId = 999;
constexpr size_t kChecksumBytes = 4;
// The two spacings a code gives: the level file's default (side neighbours) and the puzzle
// library's tight one (diagonal neighbours too).
const float kSideSpacing = LevelData().spacing;
constexpr float kDiagonalSpacing = LevelBoard::kDiagonalSpacing;

// A digit's value is its place in this text, and Sextet is the inverse, so the two must change
// together.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Gives -1 for anything outside the alphabet, including '+', '/' and '=' of ordinary base64.
// Decode tests the whole text with it first, so the -1 never reaches the bit arithmetic.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// The version character comes in as head because it is not among the bytes. The count lets Decode
// stop before the stored checksum, while Encode covers everything written so far. The table is
// built once, on the first call.
uint32_t Crc32(std::string_view head, const std::vector<uint8_t>& bytes, size_t count) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // The polynomial is in reflected form, so the division works from the low bit and
            // shifts right.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    auto add = [&](uint8_t b) { crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8); };
    for (const char c : head) add(static_cast<uint8_t>(c));
    for (size_t i = 0; i < count; ++i) add(bytes[i]);
    return crc ^ 0xFFFFFFFFu;
}

// Bits needed to hold v, at least one even for 0. With highest id 6 the largest symbol is 7 and
// takes 3 bits; with highest id 7 it is 8 and takes 4.
int BitWidth(unsigned v) {
    int bits = 0;
    for (; v; v >>= 1) ++bits;
    return std::max(bits, 1);
}

bool PlainModelName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

// Collects the bytes of a code in order. Bits may leave the last byte partly filled, so EndBits
// must come before the next whole byte; otherwise later bits would land in the wrong one.
class Writer {
public:
    void Byte(unsigned b) { bytes.push_back(static_cast<uint8_t>(b)); }
    // Seven bits a byte, lowest first, the high bit telling that more follow: 300 becomes 0xAC,
    // 0x02.
    void Varint(unsigned v) {
        for (; v >= 0x80; v >>= 7) Byte((v & 0x7F) | 0x80);
        Byte(v);
    }
    // Adds a zero byte whenever a new one is started, then sets single bits from the top down.
    // Writing 5 and then 2 with 3 bits each gives 101 010, which is 0xA8 with the two unused bits
    // left at zero.
    void Bits(unsigned v, int count) {
        for (int i = count - 1; i >= 0; --i) {
            if (_bit == 0) Byte(0);
            if ((v >> i) & 1) bytes.back() |= static_cast<uint8_t>(0x80 >> _bit);
            _bit = (_bit + 1) % 8;
        }
    }
    void EndBits() { _bit = 0; }
    // Uses the shortest form that fits: 0 for no model, the place in the table plus one (TweenBee
    // is 2), or else the marker, the length and the name itself.
    void Model(const std::string& name) {
        if (name.empty()) return Byte(0);
        const auto& table = LevelCode::ModelTable();
        const auto it = std::find(table.begin(), table.end(), name);
        if (it != table.end()) return Byte(static_cast<unsigned>(it - table.begin()) + 1);
        Byte(kModelByName);
        Byte(static_cast<unsigned>(name.size()));
        for (const char c : name) Byte(static_cast<uint8_t>(c));
    }
    void Colors(const std::vector<mt::Color>& colors, bool alpha) {
        Varint(static_cast<unsigned>(colors.size()));
        for (const mt::Color& c : colors) {
            // Channels are clamped to 0..1 and rounded to 255 steps, so 0.5 is stored as 128 and
            // comes back as about 0.502.
            for (const float f : {c.r, c.g, c.b}) Byte(static_cast<unsigned>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)));
            if (alpha) Byte(static_cast<unsigned>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255)));
        }
    }

    std::vector<uint8_t> bytes;

private:
    int _bit = 0;
};

// Reads the bytes of a code; the first problem becomes the message, naming the part.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes, size_t end) : _bytes(bytes), _end(end) {}

    // Keeps only the first message, and returns false so that a reading method can end with it in
    // one statement.
    bool Fail(const std::string& part, const std::string& problem) {
        if (_error.empty()) _error = std::string(LevelCode::kLabel) + ": " + part + ": " + problem;
        return false;
    }
    const std::string& error() const { return _error; }
    size_t position() const { return _at; }

    bool Byte(const std::string& part, unsigned& out) {
        // The limit is _end, not the size of the vector, so the reader Decode uses for the fields
        // cannot take checksum bytes for level data.
        if (_at >= _end) return Fail(part, "the code ends too soon");
        out = _bytes[_at++];
        return true;
    }
    // A whole number of at most 4 bytes, within [min, max].
    bool Varint(const std::string& part, unsigned min, unsigned max, unsigned& out) {
        out = 0;
        for (int shift = 0;; shift += 7) {
            unsigned b = 0;
            if (!Byte(part, b)) return false;
            // The fifth byte has room for only the top four bits of a 32-bit number. The test also
            // refuses a set continuation bit, so the loop ends here at the latest.
            if (shift == 28 && b > 0x0F) return Fail(part, "is not a number a code holds");
            out |= (b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (out < min || out > max)
            return Fail(part, std::to_string(out) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
        return true;
    }
    bool Bits(const std::string& part, int count, unsigned& out) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            // The end needs checking only when a new byte is started; the remaining bits come from
            // a byte already found to be there.
            if (_bit == 0 && _at >= _end) return Fail(part, "the code ends inside the board");
            out = (out << 1) | ((_bytes[_at] >> (7 - _bit)) & 1u);
            if (++_bit == 8) {
                _bit = 0;
                ++_at;
            }
        }
        return true;
    }
    void EndBits() {
        // Skips the padding of a partly read byte. When the bits ended exactly on a byte, Bits has
        // already moved on and nothing may be skipped. Nine cells of 3 bits are 27 bits, so
        // reading goes on at the fifth byte.
        if (_bit) ++_at;
        _bit = 0;
    }
    bool Model(const std::string& part, std::string& out) {
        unsigned n = 0;
        if (!Byte(part, n)) return false;
        out.clear();
        const auto& table = LevelCode::ModelTable();
        if (n == 0) return true;
        if (n != kModelByName) {
            // Numbers above the table, up to 254, are refused with a message, as a code made with
            // a longer table could hold them.
            if (n > table.size())
                return Fail(part, "model number " + std::to_string(n) + " is not one this game knows (it knows " +
                                      std::to_string(table.size()) + ")");
            out = table[n - 1];
            return true;
        }
        unsigned length = 0;
        if (!Byte(part, length)) return false;
        for (unsigned i = 0; i < length; ++i) {
            unsigned c = 0;
            if (!Byte(part, c)) return false;
            out += static_cast<char>(c);
        }
        // The length byte can say 0 or up to 255. Both a missing name and one over 64 characters
        // are refused here, after the bytes were read.
        if (!PlainModelName(out))
            return Fail(part, mt::CappedJson::Quote(out) + " is not a model name (1 to 64 letters, digits, '_' or '-')");
        return true;
    }
    bool Colors(const std::string& part, bool alpha, unsigned ids, std::vector<mt::Color>& out) {
        unsigned count = 0;
        // The list must have at least one colour for each id up to the highest, so ids is the
        // lower limit of the count.
        if (!Varint(part, ids, kMaxId, count)) return false;
        for (unsigned i = 0; i < count; ++i) {
            // The fourth value stays 255, fully opaque, when the list carries no alpha.
            unsigned v[4] = {0, 0, 0, 255};
            for (int k = 0; k < (alpha ? 4 : 3); ++k)
                if (!Byte(part, v[k])) return false;
            out.push_back({static_cast<float>(v[0]) / 255.0f, static_cast<float>(v[1]) / 255.0f,
                           static_cast<float>(v[2]) / 255.0f, static_cast<float>(v[3]) / 255.0f});
        }
        return true;
    }

private:
    const std::vector<uint8_t>& _bytes;
    size_t _end;
    size_t _at = 0;
    int _bit = 0;
    std::string _error;
};

// A single see-through colour makes the entire list four bytes wide per colour; an empty list
// gives false.
bool HasAlpha(const std::vector<mt::Color>& colors) {
    return std::any_of(colors.begin(), colors.end(), [](const mt::Color& c) { return c.a < 1.0f; });
}

// The reference cells a code gives: the first two cells of the board, in reading order.
void SetReferenceCells(LevelData& level) {
    // With fewer than two cells there is no pair, and the reference fields stay as they were.
    if (level.cells.size() < 2) return;
    level.firstRow = level.cells[0].row;
    level.firstCol = level.cells[0].col;
    level.secondRow = level.cells[1].row;
    level.secondCol = level.cells[1].col;
}

std::string Base64(const std::vector<uint8_t>& bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
        if (n > 1) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) v |= bytes[i + 2];
        // A group of n bytes gives n + 1 digits, so a last group of one or two bytes gives two or
        // three digits and no padding. The single byte 0x01 becomes "AQ".
        for (size_t k = 0; k <= n; ++k) out += kAlphabet[(v >> (18 - 6 * k)) & 63];
    }
    return out;
}

}  // namespace

// A model's number is its place here plus one, shared by Writer::Model and Reader::Model. The
// table holds 43 names and can grow to 254, since 255 marks a name written out.
const std::vector<std::string_view>& LevelCode::ModelTable() {
    // Version 1's numbers: new models go at the end, nothing is ever removed or moved.
    static const std::vector<std::string_view> table = {
        "TweenBall",        "TweenBee",           "TweenBlender",   "TweenBook",
        "TweenBrush",       "TweenBucket",        "TweenCar",       "TweenChickenWood",
        "TweenCow",         "TweenEgg",           "TweenFlower",    "TweenFlowerBee",
        "TweenGlassJuice",  "TweenHammer",        "TweenHoney",     "TweenKnife",
        "TweenKnifeFlower", "TweenMatchBox",      "TweenMilkBottlePacking", "TweenMilkExtractProcess",
        "TweenMilkShop",    "TweenOven",          "TweenPainting",  "TweenPallete",
        "TweenPaper",       "TweenPen",           "TweenPlate",     "TweenPotPlant",
        "TweenPumper",      "TweenRim",           "TweenSaw",       "TweenSawMill",
        "TweenSpoon",       "TweenStick",         "TweenTable",     "TweenTier",
        "TweenTier2",       "TweenTree",          "TweenVase",      "TweenWateringPot",
        "TweenWatermelon",  "TweenWood",          "TweenWoodenBoard"};
    return table;
}

// First lists what the code will lose, then writes the fields, puts the length in front, adds the
// checksum and turns it all into text. It returns false only when the text is too long, and then
// code is left unchanged. Losses are no failure: they go to notCarried, which may be null and is
// filled in either case.
bool LevelCode::Encode(const LevelData& level, std::string& code, std::string& error,
                       std::vector<std::string>* notCarried) {
    const int highest = level.HighestId();
    // Diagonal neighbours lie spacing times the square root of 2 apart. Only which side of the
    // neighbour threshold that falls on is kept, as one flag.
    const bool diagonal = level.spacing * std::sqrt(2.0f) < LevelBoard::kNeighbourThreshold;
    std::vector<std::string> dropped;
    if (level.spacing != (diagonal ? kDiagonalSpacing : kSideSpacing))
        dropped.push_back(std::string("spacing (") + (diagonal ? "diagonal" : "side") + " neighbours are kept)");
    if (!level.hands.empty() || !level.wrongHand.empty() || !level.wrongHand1.empty() || !level.words.empty())
        dropped.push_back("tutorial");
    const LevelData defaults;
    // Hundredths of a second: 1.25 becomes 125 and comes back exact, while 0.333 becomes 33 and is
    // reported below as not carried. A result of 0 leaves the field out.
    const unsigned maxMerge = static_cast<unsigned>(std::lround(level.maxMergeDuration * 100));
    if (level.durationOfEachBallTween != defaults.durationOfEachBallTween || level.durationShake != defaults.durationShake ||
        level.shakeStrength != defaults.shakeStrength || level.shakeVibrato != defaults.shakeVibrato ||
        static_cast<float>(maxMerge) / 100 != level.maxMergeDuration)
        dropped.push_back("merge (only maxDuration, to a hundredth of a second)");
    // One changed value is enough to write both, since the flag covers the pair.
    const bool camera = level.fieldOfView != defaults.fieldOfView || level.cameraTilt != defaults.cameraTilt;
    if (level.cameraDistance != defaults.cameraDistance || level.heightWidth.x != defaults.heightWidth.x ||
        level.heightWidth.y != defaults.heightWidth.y || level.fitCamera != defaults.fitCamera ||
        level.fieldOfView != std::round(level.fieldOfView) || level.cameraTilt != std::round(level.cameraTilt))
        dropped.push_back("camera (only fieldOfView and tilt, in whole degrees)");
    // Works on a copy to find the pair Decode will choose, and reports a loss if the level names
    // another. A negative firstRow means the level names none.
    LevelData references = level;
    SetReferenceCells(references);
    if (level.firstRow >= 0 && (references.firstRow != level.firstRow || references.firstCol != level.firstCol ||
        references.secondRow != level.secondRow || references.secondCol != level.secondCol))
        dropped.push_back("first, second (the first two cells are the reference cells)");
    if (notCarried) *notCarried = dropped;

    std::vector<std::pair<int, std::string>> cellModels;  // row * cols + col, model
    // One slot more than the highest id, so an id indexes it directly; slot 0 stays empty.
    std::vector<std::string> idModels(static_cast<size_t>(highest) + 1);
    for (int id = 1; id <= highest; ++id) idModels[static_cast<size_t>(id)] = level.IdModel(id);
    for (const LevelCell& c : level.cells)
        if (!c.model.empty() && c.model != (c.off ? std::string() : idModels[static_cast<size_t>(c.id)]))
            cellModels.push_back({c.row * level.cols + c.col, c.model});
    // Stock colours are not written. Decode puts them back from the palette when the flag is
    // missing.
    const bool stock = LevelFile::IsStockColors(level.colors);

    // kPlaysOn and kNoModelScenes are set when their fields are false; Decode turns them round
    // again.
    unsigned flags = (diagonal ? kDiagonal : 0) | (level.dice ? kDice : 0) | (level.largeNumbers ? kLarge : 0) |
                     (level.isInstantGameOver ? 0 : kPlaysOn) | (level.modelScenes ? 0 : kNoModelScenes) |
                     (cellModels.empty() ? 0 : kCellModels) | (maxMerge ? kMaxMerge : 0) | (camera ? kCamera : 0) |
                     (level.card.empty() ? 0 : kCard);
    if (!stock) flags |= kColors | (HasAlpha(level.colors) ? kColorsAlpha : 0);
    if (!level.customColors.empty()) flags |= kCustomColors | (HasAlpha(level.customColors) ? kCustomColorsAlpha : 0);

    Writer w;
    w.Varint(static_cast<unsigned>(level.rows));
    w.Varint(static_cast<unsigned>(level.cols));
    w.Varint(flags);
    w.Varint(static_cast<unsigned>(highest));
    if (maxMerge) w.Varint(maxMerge);
    if (camera) {
        w.Varint(static_cast<unsigned>(std::lround(level.fieldOfView)));
        w.Varint(static_cast<unsigned>(std::lround(level.cameraTilt)));
    }
    if (!level.card.empty()) w.Varint(static_cast<unsigned>(LevelFile::CardIndex(level.card)) + 1);
    const int bits = BitWidth(static_cast<unsigned>(highest) + 1);
    // Walks the full grid, gaps included, because a symbol's place in the stream is the only
    // record of its row and column. A 5 by 5 board with highest id 6 takes 75 bits, padded to 10
    // bytes.
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.cols; ++c) {
            const LevelCell* cell = level.CellAt(r, c);
            w.Bits(!cell ? 0u : cell->off ? 1u : static_cast<unsigned>(cell->id) + 1, bits);
        }
    w.EndBits();
    for (int id = 1; id <= highest; ++id) w.Model(idModels[static_cast<size_t>(id)]);
    if (!cellModels.empty()) {
        w.Varint(static_cast<unsigned>(cellModels.size()));
        for (const auto& [index, model] : cellModels) {
            w.Varint(static_cast<unsigned>(index));
            w.Model(model);
        }
    }
    if (flags & kColors) w.Colors(level.colors, flags & kColorsAlpha);
    if (flags & kCustomColors) w.Colors(level.customColors, flags & kCustomColorsAlpha);

    // The length leads: find the width of its own varint.
    size_t total = w.bytes.size() + kChecksumBytes + 1;
    // The length counts its own field, whose width depends on the length. With 122 bytes of fields
    // the first guess, 127, fits one byte and holds. With 123 the guess is 128, which needs two
    // bytes, so the next round tries 129 and that agrees.
    while (true) {
        Writer lengthField;
        lengthField.Varint(static_cast<unsigned>(total));
        if (w.bytes.size() + kChecksumBytes + lengthField.bytes.size() == total) {
            w.bytes.insert(w.bytes.begin(), lengthField.bytes.begin(), lengthField.bytes.end());
            break;
        }
        total = w.bytes.size() + kChecksumBytes + lengthField.bytes.size();
    }
    // Must come after the length is in front, as the checksum covers it too. Its own four bytes
    // follow, highest first, and are not covered.
    const uint32_t crc = Crc32(std::string_view(&kVersion, 1), w.bytes, w.bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8) w.Byte((crc >> shift) & 0xFF);

    std::string text = std::string(1, kVersion) + Base64(w.bytes);
    if (text.size() > kMaxChars) {
        error = std::string(kLabel) + ": this level needs " + std::to_string(text.size()) + " characters, more than the " +
                std::to_string(kMaxChars) + " a code may hold";
        return false;
    }
    code = std::move(text);
    return true;
}

// Checks from the outside in: the text, its digits, the length and the checksum, then each field
// in Encode's order, and last the level reader's own rules. Since out is filled along the way, it
// is a finished level only when the result is true.
bool LevelCode::Decode(std::string_view code, LevelData& out, std::string& error) {
    out = LevelData{};
    out.file = std::string(kLabel);
    auto fail = [&](const std::string& problem) {
        error = std::string(kLabel) + ": " + problem;
        return false;
    };
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // Allows 64 characters of surrounding white space before trimming; the exact limit is applied
    // afterwards.
    if (code.size() > kMaxChars + 64)
        return fail("is " + std::to_string(code.size()) + " characters long, a code holds at most " +
                    std::to_string(kMaxChars));
    while (!code.empty() && space(code.front())) code.remove_prefix(1);
    while (!code.empty() && space(code.back())) code.remove_suffix(1);
    if (code.empty()) return fail("is empty");
    if (code.size() > kMaxChars)
        return fail("is " + std::to_string(code.size()) + " characters long, a code holds at most " +
                    std::to_string(kMaxChars));
    for (size_t i = 0; i < code.size(); ++i)
        if (Sextet(code[i]) < 0)
            return fail("character " + std::to_string(i + 1) + " " + mt::CappedJson::Quote(code.substr(i, 1)) +
                        " is not part of any code (letters, digits, '-' and '_' only)");
    if (code[0] != kVersion)
        return fail("version: " + mt::CappedJson::Quote(code.substr(0, 1)) + " is not a version this game reads (it reads " +
                    std::string(1, kVersion) + "); was the code made by a newer game?");

    const std::string_view body = code.substr(1);
    // One digit left over after groups of four carries 6 bits, too few for a byte, so no code has
    // such a length.
    if (body.size() % 4 == 1) return fail("is cut short (it ends in the middle of a byte)");
    std::vector<uint8_t> bytes;
    bytes.reserve(body.size() * 3 / 4);
    uint32_t acc = 0;
    int held = 0;
    for (const char c : body) {
        // Gathers 6 bits per digit and gives out a byte as soon as 8 are held. Masking off the
        // used bits keeps acc within 12 bits. The 2 or 4 bits that may remain at the end are
        // filling and make no byte.
        acc = (acc << 6) | static_cast<uint32_t>(Sextet(c));
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<uint8_t>(acc >> held));
            acc &= (1u << held) - 1;
        }
    }

    // This reader only fetches the length, so it may see all the bytes; where the checksum starts
    // is not known yet.
    Reader lead(bytes, bytes.size());
    unsigned length = 0;
    if (!lead.Varint("length", 1, static_cast<unsigned>(kMaxChars), length)) return fail("is cut short (no length)");
    // Compared before the checksum, so that a shortened or doubled code gets a message of its own
    // and not just "damaged".
    if (bytes.size() < length)
        return fail("is cut short: it holds " + std::to_string(bytes.size()) + " of its " + std::to_string(length) + " bytes");
    if (bytes.size() > length)
        return fail("has " + std::to_string(bytes.size() - length) + " bytes past its end (two codes run together?)");
    // The length must cover at least its own field and the checksum, or the subtraction below
    // would put the end inside the length field.
    if (length < lead.position() + kChecksumBytes) return fail("length: " + std::to_string(length) + " is too short for a level");
    const size_t end = length - kChecksumBytes;
    uint32_t stored = 0;
    for (size_t i = end; i < length; ++i) stored = (stored << 8) | bytes[i];
    if (stored != Crc32(std::string_view(&kVersion, 1), bytes, end))
        return fail("checksum: does not match, the code is damaged (a character changed, lost or added)");

    Reader r(bytes, end);
    unsigned skip = 0;
    // Reads past the length a second time. It cannot fail, as the same bytes were accepted above
    // and lie before end.
    r.Varint("length", 1, static_cast<unsigned>(kMaxChars), skip);
    unsigned rows = 0, cols = 0, flags = 0, highest = 0;
    // The caps on rows and columns come before their product is used for the size of the board,
    // and the first failure stops the chain.
    if (!r.Varint("rows", 1, LevelFile::kMaxRows, rows) || !r.Varint("columns", 1, LevelFile::kMaxColumns, cols) ||
        !r.Varint("flags", 0, kAllFlags, flags) || !r.Varint("highest id", 1, kMaxId, highest)) {
        error = r.error();
        return false;
    }
    out.rows = static_cast<int>(rows);
    out.cols = static_cast<int>(cols);
    out.spacing = (flags & kDiagonal) ? kDiagonalSpacing : kSideSpacing;
    out.dice = flags & kDice;
    out.largeNumbers = flags & kLarge;
    out.isInstantGameOver = !(flags & kPlaysOn);
    out.modelScenes = !(flags & kNoModelScenes);
    unsigned maxMerge = 0;
    // Hundredths again, so 0.1 to 60 seconds. Without the flag maxMerge stays 0, and 0 is what the
    // level gets.
    if ((flags & kMaxMerge) && !r.Varint("merge.maxDuration", 10, 6000, maxMerge)) {
        error = r.error();
        return false;
    }
    out.maxMergeDuration = static_cast<float>(maxMerge) / 100;
    if (flags & kCamera) {
        // The level file's ranges.
        unsigned fieldOfView = 0, tilt = 0;
        if (!r.Varint("camera.fieldOfView", 10, 120, fieldOfView) || !r.Varint("camera.tilt", 30, 90, tilt)) {
            error = r.error();
            return false;
        }
        out.fieldOfView = static_cast<float>(fieldOfView);
        out.cameraTilt = static_cast<float>(tilt);
    }
    if (flags & kCard) {
        unsigned card = 0;
        if (!r.Varint("card", 1, static_cast<unsigned>(LevelFile::CardCount()), card)) {
            error = r.error();
            return false;
        }
        // The stored number starts at 1, while the reader's list starts at 0.
        out.card = LevelFile::CardName(static_cast<int>(card) - 1);
    }

    const int bits = BitWidth(highest + 1);
    // Maps a place on the board, row * cols + col, to the cell's place in out.cells; -1 marks a
    // gap. The cell models below look their cells up through it.
    std::vector<int> index(static_cast<size_t>(rows * cols), -1);
    for (unsigned i = 0; i < rows * cols; ++i) {
        unsigned symbol = 0;
        if (!r.Bits("board", bits, symbol)) {
            error = r.error();
            return false;
        }
        if (symbol == 0) continue;
        // The bit width can hold more than the ids in use: with highest id 4 the symbols go up to
        // 5, but 3 bits can also give 6 and 7.
        if (symbol > highest + 1) {
            r.Fail("board", "cell [" + std::to_string(i / cols) + ", " + std::to_string(i % cols) + "] has id " +
                                std::to_string(symbol - 1) + ", above the highest id " + std::to_string(highest));
            error = r.error();
            return false;
        }
        LevelCell cell;
        cell.row = static_cast<int>(i / cols);
        cell.col = static_cast<int>(i % cols);
        cell.off = symbol == 1;
        cell.id = cell.off ? 0 : static_cast<int>(symbol) - 1;
        index[i] = static_cast<int>(out.cells.size());
        out.cells.push_back(cell);
    }
    r.EndBits();

    for (unsigned id = 1; id <= highest; ++id) {
        std::string model;
        if (!r.Model("models: id " + std::to_string(id), model)) {
            error = r.error();
            return false;
        }
        // Each id up to the highest has an entry, even one no cell uses, so it must be read to
        // reach the next. Off cells get no model here.
        for (LevelCell& c : out.cells)
            if (!c.off && c.id == static_cast<int>(id)) c.model = model;
    }
    if (flags & kCellModels) {
        unsigned count = 0;
        if (!r.Varint("cell models", 1, rows * cols, count)) {
            error = r.error();
            return false;
        }
        for (unsigned i = 0; i < count; ++i) {
            unsigned at = 0;
            std::string model;
            const std::string part = "cell models[" + std::to_string(i) + "]";
            if (!r.Varint(part, 0, rows * cols - 1, at) || !r.Model(part, model)) {
                error = r.error();
                return false;
            }
            if (index[at] < 0) {
                r.Fail(part, "[" + std::to_string(at / cols) + ", " + std::to_string(at % cols) + "] is not a cell of the board");
                error = r.error();
                return false;
            }
            // Runs after the models by id, so the cell's own entry replaces the one from its id.
            // Off cells can get a model this way, and if a cell is listed twice the last entry
            // stays.
            out.cells[static_cast<size_t>(index[at])].model = model;
        }
    }
    // The two lists follow one another in the stream, so colors must be read before customColors;
    // a missing flag skips its list.
    const bool colorsOk = (!(flags & kColors) || r.Colors("colors", flags & kColorsAlpha, highest, out.colors)) &&
                          (!(flags & kCustomColors) ||
                           r.Colors("customColors", flags & kCustomColorsAlpha, highest, out.customColors));
    if (!colorsOk) {
        error = r.error();
        return false;
    }
    // The fields must end exactly where the checksum starts; anything left over means the flags
    // and the contents do not agree.
    if (r.position() != end) return fail("holds " + std::to_string(end - r.position()) + " more bytes than its level uses");
    if (!(flags & kColors))
        for (unsigned rgb : Palette::StockColours) out.colors.push_back(Palette::FromRgb(rgb));
    SetReferenceCells(out);

    // The level is then checked as a file with these fields would be.
    LevelData checked;
    // Writing the level out and parsing it again applies the level file's rules to codes without
    // repeating them here. Out is replaced by the parsed level only when that succeeds.
    if (!LevelFile::Parse(LevelFile::Write(out), kLabel, checked, error)) return false;
    out = std::move(checked);
    return true;
}
