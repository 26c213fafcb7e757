/*
 * Checks values of a parsed JSON document against a type and a range and stores them in plain
 * variables. Each checker returns true, or goes through Fail, which records a message with the
 * file, the field's path and the problem. The Opt forms add the look-up by key and build that path
 * with Join. Numbers pass through CappedJson, so ranges are tested before narrowing.
 */
#include "platform/core/JsonFields.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/CappedJson.h"

namespace mt {

using nlohmann::json;

// Its result is always false, so a checker can record the problem and leave in one statement. A
// later failure replaces the earlier message.
bool JsonFields::Fail(const std::string& field, const std::string& problem) {
    _error = _file + ": " + (field.empty() ? "" : field + ": ") + problem;
    return false;
}

// "door" and "width" give "door.width"; at the top level, where at is empty, the key stands alone.
std::string JsonFields::Join(const std::string& at, const char* key) { return at.empty() ? key : at + "." + key; }

bool JsonFields::Keys(const json& obj, const std::string& at, std::initializer_list<const char*> known) {
    for (const auto& [key, value] : obj.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        // The key comes from the file, so CappedJson::Key escapes and shortens it before it enters
        // the message.
        if (!ok) return Fail(at.empty() ? CappedJson::Key(key) : at + "." + CappedJson::Key(key), "unknown field");
    }
    return true;
}

bool JsonFields::Number(const json& v, const std::string& field, float min, float max, float& out) {
    if (!v.is_number()) return Fail(field, "must be a number");
    double d = 0;
    // The range is tested on the double, so 1e300 is refused before the cast to float below could
    // overflow.
    if (!CappedJson::Real(v, min, max, d)) return Fail(field, "must lie between " + Format(min) + " and " + Format(max));
    out = static_cast<float>(d);
    return true;
}

bool JsonFields::Integer(const json& v, const std::string& field, int min, int max, int& out) {
    // Tested apart from the range so that 2.5 and 3.0, both stored as floating point, are told
    // they are not whole.
    if (!v.is_number_integer()) return Fail(field, "must be a whole number");
    int64_t i = 0;
    if (!CappedJson::Integer(v, min, max, i))
        return Fail(field, "must lie between " + std::to_string(min) + " and " + std::to_string(max));
    out = static_cast<int>(i);
    return true;
}

bool JsonFields::Bool(const json& v, const std::string& field, bool& out) {
    if (!v.is_boolean()) return Fail(field, "must be true or false");
    out = v.get<bool>();
    return true;
}

// Elements are stored as they pass: [1, 2, "x"] writes the first two and then fails, so use out
// only after true.
bool JsonFields::Vec3(const json& v, const std::string& field, float min, float max, Vector3& out) {
    if (!v.is_array() || v.size() != 3) return Fail(field, "must be an array of 3 numbers");
    for (size_t i = 0; i < 3; ++i)
        if (!Number(v[i], field + "[" + std::to_string(i) + "]", min, max, out[static_cast<int>(i)])) return false;
    return true;
}

bool JsonFields::ColorValue(const json& v, const std::string& field, Color& out) {
    static const char* const kForms = "must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]";
    if (v.is_string()) return ParseHexColor(v.get_ref<const std::string&>(), out) || Fail(field, kForms);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return Fail(field, kForms);
    // Alpha stays 1 when the array has three elements. Collecting in c leaves out untouched if a
    // later element fails.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i)
        if (!Number(v[i], field + "[" + std::to_string(i) + "]", 0, 1, c[i])) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// A missing key succeeds and leaves out as it was, so callers set the default beforehand. A key
// that is present with null is still an error. The contains test must come first, since [] on a
// const object needs an existing key.
bool JsonFields::OptNumber(const json& obj, const char* key, const std::string& at, float min, float max, float& out) {
    return !obj.contains(key) || Number(obj[key], Join(at, key), min, max, out);
}

bool JsonFields::OptInteger(const json& obj, const char* key, const std::string& at, int min, int max, int& out) {
    return !obj.contains(key) || Integer(obj[key], Join(at, key), min, max, out);
}

bool JsonFields::OptBool(const json& obj, const char* key, const std::string& at, bool& out) {
    return !obj.contains(key) || Bool(obj[key], Join(at, key), out);
}

bool JsonFields::OptVec3(const json& obj, const char* key, const std::string& at, float min, float max, Vector3& out) {
    return !obj.contains(key) || Vec3(obj[key], Join(at, key), min, max, out);
}

bool JsonFields::ParseHexColor(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 255, so the six-digit form is opaque: "#ff8000" gives 255, 128, 0, 255.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const char* first = s.data() + 1 + i * 2;
        auto [end, ec] = std::from_chars(first, first + 2, v[i], 16);
        // from_chars accepts a pair such as "1g" after one digit, so the end pointer must show
        // that both were used.
        if (ec != std::errc() || end != first + 2) return false;
    }
    out = {static_cast<float>(v[0]) / 255.0f, static_cast<float>(v[1]) / 255.0f, static_cast<float>(v[2]) / 255.0f,
           static_cast<float>(v[3]) / 255.0f};
    return true;
}

// The stream drops trailing zeros, so a limit reads "0.5" where std::to_string would give
// "0.500000".
std::string JsonFields::Format(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace mt
