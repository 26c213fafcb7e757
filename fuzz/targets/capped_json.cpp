// Any bytes through the capped JSON reader that every content reader starts with (levels, the
// build file, model prefabs, preferences): no crash however deep or odd the text, and every
// key quoted for a message is free of control characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/CappedJson.h"

namespace {
void CheckQuoted(const std::string& quoted) {
    for (const char c : quoted)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
}

void Walk(const nlohmann::json& v) {
    if (v.is_object()) {
        for (const auto& [key, value] : v.items()) {
            CheckQuoted(mt::CappedJson::Key(key));
            Walk(value);
        }
    } else if (v.is_array()) {
        for (const auto& e : v) Walk(e);
    } else if (v.is_string()) {
        CheckQuoted(mt::CappedJson::Quote(v.get_ref<const std::string&>()));
    } else if (v.is_number()) {
        int64_t i = 0;
        double d = 0;
        mt::CappedJson::Integer(v, -1000, 1000, i);
        mt::CappedJson::Real(v, -1e6, 1e6, d);
        if (i < -1000 || i > 1000 || d < -1e6 || d > 1e6) std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckQuoted(mt::CappedJson::Quote(text, 200));
    nlohmann::json doc;
    std::string error;
    if (!mt::CappedJson::Parse(text, "fuzz.json", {64 * 1024, 8}, doc, error)) {
        if (error.rfind("fuzz.json: ", 0) != 0) std::abort();
        return 0;
    }
    Walk(doc);
    return 0;
}
