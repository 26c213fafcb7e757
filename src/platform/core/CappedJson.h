#pragma once
// Reading JSON that comes from outside the program (level, build, prefab and preference files)
// with caps, so that no file can crash, hang or exhaust the game, and a bad one gets one clean
// message that names the file.
//
// Use:
//   nlohmann::json doc;
//   std::string error;
//   if (!mt::CappedJson::Load(path, {.maxBytes = 256 * 1024, .maxDepth = 8}, doc, error)) {
//       Log::Error(error);   // "path: is a directory, not a file", "...: nested deeper than 8 ..."
//       return false;
//   }
//   int64_t n;
//   if (!mt::CappedJson::Integer(doc["count"], 1, 999, n)) ... // checked before narrowing
//   double d;
//   if (!mt::CappedJson::Real(doc["size"], 0.01, 100, d)) ...  // finite and in range
//   Fail(mt::CappedJson::Key(key) + ": unknown field");      // escaped, shortened, "" named
//
// The file is opened without blocking and read only when it is a regular file; directories,
// FIFOs, devices and sockets are named as such. Nesting is checked on the raw text before the
// document is built, so no deep structure ever exists in memory. Read documents by const
// reference; never copy a value out of an input document (the library's copy recurses).
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace mt {

class CappedJson {
public:
    struct Limits {
        size_t maxBytes = 1024 * 1024;
        int maxDepth = 16;  // arrays and objects inside each other, the outermost counting 1
    };

    // Reads a whole file of at most maxBytes. error: "<path>: <problem>".
    static bool ReadFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error);
    // fileName only labels the messages ("<fileName>: not valid JSON (line 3, column 7)").
    static bool Parse(std::string_view text, std::string_view fileName, const Limits& limits, nlohmann::json& out,
                      std::string& error);
    static bool Load(const std::string& path, const Limits& limits, nlohmann::json& out, std::string& error);

    // A text from the file made fit for a message: in double quotes, control characters
    // escaped, cut to about maxChars characters with "..." after the closing quote.
    static std::string Quote(std::string_view text, size_t maxChars = 40);
    // A key as part of a field name: as it is when made of letters, digits and '_', else Quote().
    static std::string Key(std::string_view key);

    // True when v is a whole number within [min, max]; checked on the stored value, so a
    // number that would wrap when narrowed is out of range.
    static bool Integer(const nlohmann::json& v, int64_t min, int64_t max, int64_t& out);
    // True when v is a finite number within [min, max]; whole numbers count too.
    static bool Real(const nlohmann::json& v, double min, double max, double& out);
};

}  // namespace mt
