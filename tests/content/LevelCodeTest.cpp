// Level codes: every shipped level comes back from its code as the level its file gives, a
// level with everything a code carries comes back whole, and damaged or hostile codes (built
// here byte by byte from the documented format, with a checksum that matches where the case
// needs one) are refused with a message naming the part.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/LevelCode.h"
#include "content/LevelFile.h"

namespace {

const std::filesystem::path kSource = MT_SOURCE_DIR;

// Takes the names from the build file's scene list, so a level added there is picked up here and
// the count of 60 expected below has to follow. "boot" is dropped because the names are used to
// open files in the levels folder.
std::vector<std::string> ShippedLevels() {
    std::ifstream in(kSource / "assets" / "build.json");
    const nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> out;
    for (const auto& s : build["scenes"])
        if (s.get<std::string>() != "boot") out.push_back(s.get<std::string>());
    return out;
}

// What a level plays and looks like, as a code must keep it.
void ExpectSamePlay(const LevelData& a, const LevelData& b, const std::string& what) {
    // The sizes are asserted because the loops below index both levels with one i. A failed
    // assertion leaves this helper only; the calling test goes on.
    ASSERT_EQ(a.rows, b.rows) << what;
    ASSERT_EQ(a.cols, b.cols) << what;
    ASSERT_EQ(a.cells.size(), b.cells.size()) << what;
    for (size_t i = 0; i < a.cells.size(); ++i) {
        // Cells are paired by position in the list, so a decoder or writer that kept the cells but
        // changed their order would fail here.
        const LevelCell &x = a.cells[i], &y = b.cells[i];
        EXPECT_TRUE(x.row == y.row && x.col == y.col && x.id == y.id && x.off == y.off && x.model == y.model)
            << what << ": cell " << x.row << "," << x.col;
    }
    EXPECT_EQ(a.spacing, b.spacing) << what;
    EXPECT_EQ(a.dice, b.dice) << what;
    EXPECT_EQ(a.largeNumbers, b.largeNumbers) << what;
    EXPECT_EQ(a.isInstantGameOver, b.isInstantGameOver) << what;
    EXPECT_EQ(a.modelScenes, b.modelScenes) << what;
    EXPECT_EQ(a.maxMergeDuration, b.maxMergeDuration) << what;
    EXPECT_EQ(a.card, b.card) << what;
    ASSERT_EQ(a.colors.size(), b.colors.size()) << what;
    for (size_t i = 0; i < a.colors.size(); ++i)
        EXPECT_TRUE(a.colors[i].r == b.colors[i].r && a.colors[i].g == b.colors[i].g && a.colors[i].b == b.colors[i].b &&
                    a.colors[i].a == b.colors[i].a)
            << what << ": colors[" << i << "]";
    EXPECT_EQ(a.customColors.size(), b.customColors.size()) << what;
    EXPECT_EQ(a.firstRow, b.firstRow) << what;
    EXPECT_EQ(a.secondCol, b.secondCol) << what;
}

TEST(LevelCode, EveryShippedLevelComesBackFromItsCodeAndItsWrittenFile) {
    const std::vector<std::string> levels = ShippedLevels();
    // Without this count, an empty or shortened list would let the loop pass with little or
    // nothing tested.
    ASSERT_EQ(levels.size(), 60u);
    for (const std::string& name : levels) {
        LevelData file, fromCode, fromWritten;
        std::string error, code;
        ASSERT_TRUE(LevelFile::Load((kSource / "assets" / "levels" / (name + ".json")).string(), file, error)) << error;
        std::vector<std::string> notCarried;
        ASSERT_TRUE(LevelCode::Encode(file, code, error, &notCarried)) << name << ": " << error;
        // A tutorial is the one thing a shipped level may lose in its code. A shipped level with,
        // say, a merge setting that the code drops would add a second entry and fail.
        const bool tutorial = !file.hands.empty() || !file.words.empty();
        EXPECT_EQ(notCarried, tutorial ? std::vector<std::string>{"tutorial"} : std::vector<std::string>{})
            << name;
        if (file.rows == 7 && file.cols == 7) {
            EXPECT_LE(code.size(), 200u) << name;
        }
        ASSERT_TRUE(LevelCode::Decode(code, fromCode, error)) << name << ": " << error;
        ExpectSamePlay(file, fromCode, name + " from its code");
        // The written file must keep more than the code does: the tutorial's hands survive here,
        // hence the extra check on their count below.
        ASSERT_TRUE(LevelFile::Parse(LevelFile::Write(file), name, fromWritten, error)) << error;
        ExpectSamePlay(file, fromWritten, name + " written");
        EXPECT_EQ(fromWritten.hands.size(), file.hands.size()) << name;
    }
}

TEST(LevelCode, CarriesEverythingItNamesAndSaysWhatItLeavesOut) {
    // The two cell models cover different cases: [0, 3] is a switched-off cell, while [1, 1] has
    // id 2 and must show TweenSaw in place of that id's MyOwnModel. Ids reach 13, so each colour
    // list needs 13 entries.
    const char* const text = R"({
        "board": ["1 1 2 x", "3 2 2 .", "13 12 11 10", "4 5 6 7", "9 8 8 8"],
        "spacing": 1.5, "style": "dice", "numbers": "large", "isInstantGameOver": false, "modelScenes": false,
        "colors": ["#102030", "#405060", "#708090", "#a0b0c0", "#d0e0f0", "#112233", "#445566",
                   "#778899", "#aabbcc", "#ddeeff", "#010203", "#040506", "#07080980"],
        "customColors": ["#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff", "#ff00ff", "#000000",
                         "#111111", "#222222", "#333333", "#444444", "#555555", "#666666"],
        "models": {"1": "TweenBee", "2": "MyOwnModel", "3": "TweenCow"},
        "cellModels": [{"cell": [0, 3], "model": "TweenPen"}, {"cell": [1, 1], "model": "TweenSaw"}],
        "merge": {"durationOfEachBallTween": 0.3, "maxDuration": 2.5}, "first": [0, 0], "second": [0, 1],
        "tutorial": {"hands": [[[0, 0], [0, 1]]]}
    })";
    LevelData level, back;
    std::string error, code;
    ASSERT_TRUE(LevelFile::Parse(text, "full.json", level, error)) << error;
    std::vector<std::string> notCarried;
    ASSERT_TRUE(LevelCode::Encode(level, code, error, &notCarried)) << error;
    EXPECT_EQ(notCarried, (std::vector<std::string>{"spacing (diagonal neighbours are kept)", "tutorial",
                                                    "merge (only maxDuration, to a hundredth of a second)"}));
    // The blanks and line breaks stand for a sloppy paste, which Decode must tolerate at both
    // ends.
    ASSERT_TRUE(LevelCode::Decode("\n  " + code + " \n", back, error)) << error;
    // The code keeps whether diagonal cells are neighbours, not the spacing itself. Diagonals lie
    // 2.12 apart at spacing 1.5 and 2.40 at 1.7, both within the reach of roughly 2.504 implied by
    // the spacing limits in LevelFileTest.cpp. The helper compares exactly, so the expected value
    // is changed first.
    level.spacing = 1.7f;  // diagonal neighbours, as the code keeps them
    ExpectSamePlay(level, back, "full");
    EXPECT_EQ(back.CellAt(1, 1)->model, "TweenSaw");
    EXPECT_EQ(back.CellAt(0, 3)->model, "TweenPen");
    EXPECT_FLOAT_EQ(back.colors[12].a, 128 / 255.0f);
    // The file's 0.3 is not carried, so the decoded level has 0.5 here, while maxDuration fits in
    // hundredths and returns unchanged.
    EXPECT_EQ(back.durationOfEachBallTween, 0.5f);
    EXPECT_EQ(back.maxMergeDuration, 2.5f);
}

// The documented format, built independently of the game's writer.
std::string Seal(std::vector<uint8_t> body, char version = '1', bool goodChecksum = true) {
    // The total counts the length byte itself and the four checksum bytes. The default board has a
    // 7-byte body, so its length byte is 12, and the text is 17 characters: the version and 16 for
    // the bytes.
    size_t total = body.size() + 5;
    body.insert(body.begin(), static_cast<uint8_t>(total));  // one-byte length: small cases only
    // Standard reflected CRC-32, worked bit by bit. It covers the version character, then the
    // length and the body, so those must be fed in that order.
    uint32_t crc = 0xFFFFFFFFu;
    auto add = [&](uint8_t b) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    };
    add(static_cast<uint8_t>('1'));
    for (uint8_t b : body) add(b);
    crc ^= 0xFFFFFFFFu;
    // Flipping one bit leaves the rest well formed, so the checksum is the only reason left to
    // refuse the code.
    if (!goodChecksum) crc ^= 1;
    for (int shift = 24; shift >= 0; shift -= 8) body.push_back(static_cast<uint8_t>(crc >> shift));
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out(1, version);
    for (size_t i = 0; i < body.size(); i += 3) {
        const size_t n = std::min<size_t>(3, body.size() - i);
        uint32_t v = static_cast<uint32_t>(body[i]) << 16;
        if (n > 1) v |= static_cast<uint32_t>(body[i + 1]) << 8;
        if (n > 2) v |= body[i + 2];
        // A group of n bytes gives n + 1 characters and no padding: 3 bytes make 4 characters, a
        // lone last byte makes 2.
        for (size_t k = 0; k <= n; ++k) out += kAlphabet[(v >> (18 - 6 * k)) & 63];
    }
    return out;
}

// Rows, columns, flags, highest id, the cells and the model entries. The default is a 1 x 3
// board "1 1 2": 2 bits a cell, 10 10 11 and padding, 0xAC.
std::vector<uint8_t> Board(std::vector<uint8_t> models = {2, 0}, uint8_t flags = 0, uint8_t cells = 0xAC,
                           uint8_t rows = 1, uint8_t cols = 3, uint8_t highest = 2) {
    // A cell is stored as its id plus 1, with 0 for an empty place and 1 for a switched-off cell,
    // in just enough bits for the highest id plus 1. With highest id 3 that is 3 bits: 0x4A 0x00
    // starts 010 010 100, the row "1 1 3", which the gap case below uses.
    std::vector<uint8_t> b = {rows, cols, flags, highest, cells};
    b.insert(b.end(), models.begin(), models.end());
    return b;
}

TEST(LevelCode, RefusesDamagedAndHostileCodesNamingThePart) {
    LevelData level;
    std::string error;
    // An undamaged code from Seal has to decode first; otherwise the refusals below could come
    // from a mistake in Seal and not from the damage.
    ASSERT_TRUE(LevelCode::Decode(Seal(Board()), level, error)) << error;
    ASSERT_EQ(level.CellAt(0, 0)->model, "TweenBee");
    std::string good;
    ASSERT_TRUE(LevelCode::Encode(level, good, error));

    std::string flipped = good;
    // Index 5 is the first character after the version, length, rows and columns. Changing it
    // leaves the length intact, so the checksum is what catches it.
    flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
    // Numbers of 128 and more take several bytes, seven bits each, lowest first: 0xE8 0x07 is 104
    // + 7 * 128 = 1000. Flag 0x20 announces cell models and 0x40 colours, which follow the model
    // entries. Model number 255 announces a spelled-out name with its length in front. In the
    // truncated case 13 characters remain: the version and 12 more, which hold 9 bytes.
    const struct {
        const char* what;
        std::string code;
        const char* message;
    } cases[] = {
        {"bad checksum", Seal(Board(), '1', false), "level code: checksum: does not match, the code is damaged"},
        {"one character changed", flipped, "level code: checksum: does not match"},
        {"truncated", good.substr(0, good.size() - 4), "level code: is cut short: it holds 9 of its 12 bytes"},
        {"truncated mid-byte", good.substr(0, 6), "level code: is cut short (it ends in the middle of a byte)"},
        {"two codes run together", good + good.substr(1), "level code: has 12 bytes past its end"},
        {"wrong version", "2" + good.substr(1), "level code: version: \"2\" is not a version this game reads"},
        {"empty", "  \n", "level code: is empty"},
        {"not a code character", good.substr(0, 4) + "%" + good.substr(4), "level code: character 5 \"%\" is not part"},
        {"1 MB of text", std::string(1 << 20, 'A'), "level code: is 1048576 characters long, a code holds at most 8192"},
        {"oversized board", Seal(Board({2, 0}, 0, 0xAC, 41)), "level code: rows: 41 is out of range (1 to 40)"},
        {"no columns", Seal(Board({2, 0}, 0, 0xAC, 1, 0)), "level code: columns: 0 is out of range (1 to 40)"},
        {"unknown flag", Seal({1, 3, 0x80, 0x40, 2, 0xAC, 2, 0}), "level code: flags: 8192 is out of range (0 to 8191)"},
        {"camera out of range", Seal({1, 3, 0x80, 0x10, 2, 0xAC, 2, 0}), "level code: camera.fieldOfView: 300 is out of range (10 to 120)"},
        {"highest id out of range", Seal({1, 3, 0, 0xE8, 0x07}), "level code: highest id: 1000 is out of range (1 to 999)"},
        {"cell id above the highest", Seal({1, 3, 0, 1, 0xAC, 0}), "level code: board: cell [0, 2] has id 2, above the highest id 1"},
        {"bad model number", Seal(Board({200, 0})), "level code: models: id 1: model number 200 is not one this game knows"},
        {"bad model name", Seal({1, 3, 0, 2, 0xAC, 255, 6, '.', '.', '/', 'e', 't', 'c', 0}),
         "level code: models: id 1: \"../etc\" is not a model name"},
        {"ids with a gap", Seal({1, 3, 0, 3, 0x4A, 0x00, 0, 0, 0}), "level code: board: id 2 is missing"},
        {"id 1 alone", Seal(Board({0, 0}, 0, 0x6C)), "level code: board: id 1 needs at least two cells"},
        {"cell model off the board", Seal({1, 3, 0x20, 2, 0xAC, 0, 0, 1, 9, 1}),
         "level code: cell models[0]: 9 is out of range (0 to 2)"},
        {"cell model on no cell", Seal({1, 3, 0x20, 1, 0xA0, 0, 1, 2, 1}),
         "level code: cell models[0]: [0, 2] is not a cell of the board"},
        {"too few colours", Seal({1, 3, 0x40, 2, 0xAC, 0, 0, 1, 1, 2, 3}), "level code: colors: 1 is out of range (2 to 999)"},
        {"colour cut short", Seal({1, 3, 0x40, 2, 0xAC, 0, 0, 2, 1, 2, 3}), "level code: colors: the code ends too soon"},
        {"bytes left over", Seal({1, 3, 0, 2, 0xAC, 0, 0, 7}), "level code: holds 1 more bytes than its level uses"},
    };
    for (const auto& c : cases) {
        LevelData out;
        std::string message;
        EXPECT_FALSE(LevelCode::Decode(c.code, out, message)) << c.what;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        // The bound keeps hostile input, such as the megabyte of text, from being echoed whole in
        // the message.
        EXPECT_LT(message.size(), 200u) << c.what;
    }
}

TEST(LevelCode, RefusesToMakeACodePastItsCap) {
    LevelData level;
    level.rows = 40;
    level.cols = 40;
    // Each id gets its two cells, so the board itself is in order. The 1600 differing names of at
    // least 64 characters come to more than 100,000, far past the cap.
    for (int i = 0; i < 1600; ++i)
        level.cells.push_back({i / 40, i % 40, i / 2 + 1, false, "Model" + std::string(58, 'a') + std::to_string(i)});
    std::string code, error;
    EXPECT_FALSE(LevelCode::Encode(level, code, error));
    EXPECT_NE(error.find("more than the 8192 a code may hold"), std::string::npos) << error;
}

}  // namespace
