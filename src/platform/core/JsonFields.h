#pragma once
// Typed reads of the fields of one outside document, with the messages every reader of such
// files gives: the first problem found becomes "<file>: <field>: <problem>", and later reads
// are not needed (each returns false). The level reader and the prefab reader both read
// through one of these; CappedJson caps the document itself.
//
//   mt::JsonFields in("levels/level01.json");
//   float spacing = 2.2f;
//   if (!in.OptNumber(doc, "spacing", "", 0, 1000, spacing)) Log::Error(in.error());
//   // "levels/level01.json: spacing: must lie between 0 and 1000"
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace mt {

class JsonFields {
public:
    explicit JsonFields(std::string_view file) : _file(file) {}

    const std::string& error() const { return _error; }
    // Records the problem (field empty: the whole file) and returns false.
    bool Fail(const std::string& field, const std::string& problem);
    // "at.key", or "key" at the top.
    static std::string Join(const std::string& at, const char* key);

    // Every key of obj is one of `known`; else "<at.key>: unknown field".
    bool Keys(const nlohmann::json& obj, const std::string& at, std::initializer_list<const char*> known);
    bool Number(const nlohmann::json& v, const std::string& field, float min, float max, float& out);
    bool Integer(const nlohmann::json& v, const std::string& field, int min, int max, int& out);
    bool Bool(const nlohmann::json& v, const std::string& field, bool& out);
    bool Vec3(const nlohmann::json& v, const std::string& field, float min, float max, Vector3& out);
    // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with each from 0 to 1.
    bool ColorValue(const nlohmann::json& v, const std::string& field, Color& out);
    // The same for obj[key] when obj has it; out is left as it is when it does not.
    bool OptNumber(const nlohmann::json& obj, const char* key, const std::string& at, float min, float max, float& out);
    bool OptInteger(const nlohmann::json& obj, const char* key, const std::string& at, int min, int max, int& out);
    bool OptBool(const nlohmann::json& obj, const char* key, const std::string& at, bool& out);
    bool OptVec3(const nlohmann::json& obj, const char* key, const std::string& at, float min, float max, Vector3& out);

    // "#rrggbb" or "#rrggbbaa" (two hex digits a channel); false for anything else.
    static bool ParseHexColor(std::string_view text, Color& out);
    // A number as a message shows it (1, 0.25, 1e+09).
    static std::string Format(float v);

private:
    std::string _file;
    std::string _error;
};

}  // namespace mt
