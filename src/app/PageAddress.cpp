#include "app/PageAddress.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <vector>

namespace {

// Writes the parameter into out (NUL-terminated, at most size bytes) and returns 1, or 0 when
// the address has no such parameter. Bad escapes in the address read as no parameter.
EM_JS(int, mt_page_parameter, (int hash, const char* name, char* out, int size), {
    try {
        var text = hash ? location.hash.replace(/^#/, "") : location.search;
        var params = new URLSearchParams(text);
        var key = UTF8ToString(name);
        if (!params.has(key)) return 0;
        stringToUTF8(params.get(key) || "", out, size);
        return 1;
    } catch (e) {
        return 0;
    }
});

std::optional<std::string> Parameter(bool hash, const char* name) {
    std::vector<char> buffer(PageAddress::kMaxValue + 1);
    if (!mt_page_parameter(hash ? 1 : 0, name, buffer.data(), static_cast<int>(buffer.size()))) return std::nullopt;
    return std::string(buffer.data());
}

}  // namespace

std::optional<std::string> PageAddress::Query(const char* name) { return Parameter(false, name); }
std::optional<std::string> PageAddress::Hash(const char* name) { return Parameter(true, name); }

#else

std::optional<std::string> PageAddress::Query(const char*) { return std::nullopt; }
std::optional<std::string> PageAddress::Hash(const char*) { return std::nullopt; }

#endif
