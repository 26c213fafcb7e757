/*
 * Parses JSON text under a byte cap and a nesting cap and reports a failure as one message that
 * starts with the file's name. Load gets the bytes from FileBytes and hands them to Parse, which
 * checks size, depth and NUL bytes on the raw text before the DOM parser runs. Only a text that
 * the DOM parser rejects is parsed a second time, through ErrorPosition, to find the place.
 * Integer and Real then check single values of the finished document, while Quote and Key prepare
 * its text for messages. No state is kept between calls.
 */
#include "platform/core/CappedJson.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/FileBytes.h"

namespace mt {
namespace {

using nlohmann::json;

// Finds where a text stops being JSON, for the message (the DOM parser only says that it failed).
class ErrorPosition : public nlohmann::json_sax<json> {
public:
    size_t position = 0;
    bool numberTooLarge = false;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false ends the parse, so position stays at the first error. 406 is the library's
    // id for a number that overflows a double, such as 1e999; it gets its own wording because its
    // syntax is valid.
    bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& e) override {
        position = pos;
        numberTooLarge = e.id == 406;
        return false;
    }
};

// position counts from 1, as the parser gives it; 0 means the start.
std::string LineAndColumn(std::string_view text, size_t position) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < position && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The byte offset (from 1) of the first bracket that goes past maxDepth, or 0. Strings are
// skipped with their escapes; the text need not be valid JSON (the parser judges that later).
size_t TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so that \" does not end the string and expose
                // brackets inside it to the count.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, the text "[[[" reaches depth 3 at i = 2 and gives 3.
            if (++depth > maxDepth) return i + 1;
        } else if (c == ']' || c == '}') {
            // Stray closing brackets stop at 0; a negative depth would let later openers go past
            // the cap uncounted.
            if (depth > 0) --depth;
        }
    }
    return 0;
}

// Length of the UTF-8 sequence starting at text[i], 0 when it is not a valid one.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t n = 0;
    // C0 and C1 could only begin overlong forms and 80 to BF are continuation bytes, so none of
    // them counts as a first byte.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused here, which also keeps text[i + k]
    // below in range.
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

// Highest digit first, padded with zeros: the value 0x1B with 4 digits becomes 001b after the
// prefix.
void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static const char kHex[] = "0123456789abcdef";
    out += prefix;
    for (int d = digits - 1; d >= 0; --d) out += kHex[(value >> (d * 4)) & 0xF];
}

}  // namespace

bool CappedJson::ReadFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
    return FileBytes::Read(path, maxBytes, text, error);
}

bool CappedJson::Parse(std::string_view text, std::string_view fileName, const Limits& limits, json& out,
                       std::string& error) {
    // Cleared first, so that every early return below leaves a null document and not the caller's
    // old one.
    out = json();
    const std::string name(fileName);
    // Tested here as well as in ReadFile, because Parse can be called with text that did not come
    // through Load.
    if (text.size() > limits.maxBytes) {
        error = name + ": " + FileBytes::OverLimit(limits.maxBytes);
        return false;
    }
    if (const size_t at = TooDeepAt(text, limits.maxDepth)) {
        error = name + ": nested deeper than " + std::to_string(limits.maxDepth) + " levels (" +
                LineAndColumn(text, at) + ")";
        return false;
    }
    // The parser takes a NUL byte for the end of the text and would accept whatever follows.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = name + ": holds a NUL byte (" + LineAndColumn(text, nul + 1) + ")";
        return false;
    }
    // No callback and no exceptions: a failure comes back as a discarded value.
    out = json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        ErrorPosition where;
        json::sax_parse(text, &where);
        error = name + (where.numberTooLarge ? ": holds a number too large to read (" : ": not valid JSON (") +
                LineAndColumn(text, where.position) + ")";
        // Callers get a plain null, never the discarded marker.
        out = json();
        return false;
    }
    return true;
}

bool CappedJson::Load(const std::string& path, const Limits& limits, json& out, std::string& error) {
    std::string text;
    if (!ReadFile(path, limits.maxBytes, text, error)) {
        out = json();
        return false;
    }
    return Parse(text, path, limits, out, error);
}

// maxChars counts characters of the input, not bytes of the result: an escape, a whole UTF-8
// sequence and an invalid byte each count as one.
std::string CappedJson::Quote(std::string_view text, size_t maxChars) {
    std::string out = "\"";
    size_t chars = 0;
    size_t i = 0;
    for (; i < text.size() && chars < maxChars; ++chars) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (b == '"' || b == '\\') {
                out += '\\';
                out += static_cast<char>(b);
            } else if (b == '\n') {
                out += "\\n";
            } else if (b == '\t') {
                out += "\\t";
            } else if (b == '\r') {
                out += "\\r";
            } else if (b < 0x20 || b == 0x7F) {
                AppendHex(out, "\\u", b, 4);
            } else {
                out += static_cast<char>(b);
            }
            ++i;
            continue;
        }
        const size_t n = Utf8Length(text, i);
        if (n == 0) {
            AppendHex(out, "\\x", b, 2);
            // Moves on by one byte only, so a valid character right after the bad byte is still
            // recognised.
            ++i;
        } else if (n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // U+0080 to U+009F: the C1 controls, which terminals act on too.
            AppendHex(out, "\\u", static_cast<unsigned char>(text[i + 1]), 4);
            i += 2;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    out += '"';
    // Input left over means it was cut; a text of exactly maxChars characters gets no dots.
    if (i < text.size()) out += "...";
    return out;
}

std::string CappedJson::Key(std::string_view key) {
    // An empty key goes to Quote and shows as "", so the message does not have a gap where the
    // name belongs. The 40 matches Quote's default, so a key of 41 letters comes out quoted and
    // cut.
    bool plain = !key.empty() && key.size() <= 40;
    for (const char c : key)
        plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    return plain ? std::string(key) : Quote(key);
}

// A number stored as floating point is refused even when its value is whole, such as 3.0. out is
// written only on success.
bool CappedJson::Integer(const json& v, int64_t min, int64_t max, int64_t& out) {
    if (!v.is_number_integer() || min > max) return false;
    // The library stores parsed non-negative integers as unsigned, up to 2^64 - 1. They are
    // compared unsigned, since a cast to int64_t first could turn a huge one negative. The sign
    // tests on max and min come before their casts, because a negative bound would become a huge
    // unsigned number.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (max < 0 || u > static_cast<uint64_t>(max) || (min > 0 && u < static_cast<uint64_t>(min))) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    const int64_t i = v.get<int64_t>();
    if (i < min || i > max) return false;
    out = i;
    return true;
}

bool CappedJson::Real(const json& v, double min, double max, double& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // NaN is neither below min nor above max, so the range tests alone would let it through.
    if (!std::isfinite(d) || d < min || d > max) return false;
    out = d;
    return true;
}

}  // namespace mt
