// Any bytes as a stored preferences document: refused with a reason, or read into values that
// save and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/storage/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    mt::Preferences::Values values;
    std::string reason;
    if (!mt::Preferences::Decode(text, values, reason)) {
        if (reason.empty()) std::abort();
        for (const char c : reason)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
        return 0;
    }
    mt::Preferences::Values again;
    if (!mt::Preferences::Decode(mt::Preferences::Encode(values), again, reason)) std::abort();
    if (again != values) std::abort();
    return 0;
}
