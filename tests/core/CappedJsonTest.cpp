// The capped reader of outside JSON: message-safe quoting, numbers checked before narrowing,
// nesting refused before anything is built.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/CappedJson.h"

namespace {

using mt::CappedJson;
using nlohmann::json;

// Control characters come out as JSON-style escapes, while a byte that is not valid UTF-8 comes
// out as a backslash, an x and two hex digits. Long text is cut and gets its three dots after the
// closing quote, so 50 letters give 40 plus the dots. The last case has 39 letters and a two-byte
// character: cutting at byte 40 would halve that character, so all 41 bytes stay.
TEST(CappedJson, QuoteLeavesNoControlCharacterAndShortens) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    // The C1 case is written as two adjacent literals because a hex escape takes every hex digit
    // that follows, and the 2 would otherwise become part of it.
    const Case cases[] = {
        {"", R"("")"},
        {"plain words", R"("plain words")"},
        {"two\nlines\tand\r", R"("two\nlines\tand\r")"},
        {"\x1b[31mred", R"("\u001b[31mred")"},
        {"bell\x07 del\x7f", R"("bell\u0007 del\u007f")"},
        {"say \"hi\" \\", R"("say \"hi\" \\")"},
        {"\xc2\x9b" "2J", R"("\u009b2J")"},          // C1 control (CSI)
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},          // ordinary UTF-8 stays
        {"bad \xff byte", R"("bad \xff byte")"},     // not UTF-8
        {"cut \xe2\x82", R"("cut \xe2\x82")"},       // sequence cut short
        {std::string(50, 'a'), "\"" + std::string(40, 'a') + "\"..."},
        {std::string(39, 'a') + "\xc3\xa9xyz", "\"" + std::string(39, 'a') + "\xc3\xa9\"..."},  // never splits a character
    };
    for (const Case& c : cases) EXPECT_EQ(CappedJson::Quote(c.text), c.quoted);
}

// Letters, digits and underscores pass bare; anything else falls back to the quoted form. The
// empty key is quoted so that it still shows in a message, and 41 plain letters are quoted because
// the name has to be shortened.
TEST(CappedJson, KeyIsPlainOnlyWhenItIsAName) {
    EXPECT_EQ(CappedJson::Key("camera"), "camera");
    EXPECT_EQ(CappedJson::Key("heightWidth_2"), "heightWidth_2");
    EXPECT_EQ(CappedJson::Key(""), R"("")");
    EXPECT_EQ(CappedJson::Key("a b"), R"("a b")");
    EXPECT_EQ(CappedJson::Key("x\ny"), R"("x\ny")");
    EXPECT_EQ(CappedJson::Key(std::string(41, 'k')), "\"" + std::string(40, 'k') + "\"...");
}

// The range has to be compared before any cast. 4294967301 is 2^32 + 5 and would pass as 5 in 0 to
// 10 once cut to 32 bits; 18446744073709551615 is 2^64 - 1 and would pass as -1 in the range -1 to
// 0 once read as signed.
TEST(CappedJson, IntegersAreCheckedBeforeNarrowing) {
    struct Case {
        const char* text;
        // Both ends are inclusive: the largest and smallest 64-bit values are accepted when they
        // are themselves the limit.
        int64_t min, max;
        bool ok;
        int64_t value;
    };
    const int64_t i32max = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {"5", 0, 10, true, 5},
        {"-3", -5, 5, true, -3},
        {"4294967296", 0, i32max, false, 0},  // 2^32: reads as 0 when cut to 32 bits
        {"4294967301", 0, 10, false, 0},
        {"18446744073709551615", 0, std::numeric_limits<int64_t>::max(), false, 0},
        {"18446744073709551615", -1, 0, false, 0},
        {"9223372036854775807", 0, std::numeric_limits<int64_t>::max(), true, std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min(), 0, true, std::numeric_limits<int64_t>::min()},
        {"3", 4, 10, false, 0},
        {"2.0", 0, 10, false, 0},  // not written as a whole number
        {"1e3", 0, 5000, false, 0},
        {"\"7\"", 0, 10, false, 0},
        {"true", 0, 10, false, 0},
    };
    for (const Case& c : cases) {
        int64_t out = 0;
        EXPECT_EQ(CappedJson::Integer(json::parse(c.text), c.min, c.max, out), c.ok) << c.text;
        // Refused cases carry a placeholder 0, so the value is compared only after a successful
        // read.
        if (c.ok) {
            EXPECT_EQ(out, c.value) << c.text;
        }
    }
}

// A whole number such as 2 is accepted as a real. 1e39 is finite as a double but would overflow a
// float, and it is refused here by the upper limit of 1e6.
TEST(CappedJson, RealsAreFiniteAndInRange) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"1.5", true}, {"2", true}, {"1e39", false}, {"-1e39", false}, {"-0.5", false}, {"null", false},
    };
    for (const Case& c : cases) {
        double out = 0;
        EXPECT_EQ(CappedJson::Real(json::parse(c.text), 0, 1e6, out), c.ok) << c.text;
    }
}

// Objects and arrays both count as levels, so an object holding two nested arrays is exactly 3
// deep and a third array is refused at its own bracket. Brackets inside strings do not count, and
// an escaped quote does not end the string. The NUL cases pass an explicit length because building
// the string from the bare literal would stop at the NUL.
TEST(CappedJson, ParseRefusesDepthSizeAndBrokenText) {
    struct Case {
        std::string text;
        std::string error;  // empty: accepted
    };
    const Case cases[] = {
        {R"({"a": [[1]]})", ""},
        {R"({"a": [[[1]]]})", "f.json: nested deeper than 3 levels (line 1, column 9)"},
        {"{\"a\":\n  {\"b\": {\"c\": [1]}}}", "f.json: nested deeper than 3 levels (line 2, column 15)"},
        {R"({"a": "[[[[[[ in a string {{{{{"})", ""},
        {R"({"a": "quote \" then [[[[[["})", ""},
        {std::string(200000, '['), "f.json: nested deeper than 3 levels (line 1, column 4)"},
        {R"({"a": 1,})", "f.json: not valid JSON (line 1, column 9)"},
        {R"({"a": 1e400})", "f.json: holds a number too large to read (line 1, column 11)"},
        {std::string("{\"a\": 1}\0junk", 14), "f.json: holds a NUL byte (line 1, column 9)"},
        {std::string("{\"a\": 1} \0", 10), "f.json: holds a NUL byte (line 1, column 10)"},
        {std::string(101, ' '), "f.json: is larger than the 100-byte limit"},
    };
    for (const Case& c : cases) {
        json doc;
        std::string error;
        // The braces hold the size limit and then the depth limit. 200000 brackets fit the size,
        // so that case reaches the depth check.
        const bool ok = CappedJson::Parse(c.text, "f.json", {1000000, 3}, doc, error);
        // The oversized case is recognised by its length of 101 and parsed again under a 100-byte
        // limit; the first result is ignored.
        if (c.text.size() == 101) {
            EXPECT_FALSE(CappedJson::Parse(c.text, "f.json", {100, 3}, doc, error));
            EXPECT_EQ(error, c.error);
            continue;
        }
        EXPECT_EQ(ok, c.error.empty()) << c.text.substr(0, 40);
        if (!c.error.empty()) {
            EXPECT_EQ(error, c.error);
        }
    }
}

}  // namespace
