// Any bytes as a level file: the reader either refuses them with one message naming the file,
// or gives a level that keeps every promise the scene builder relies on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../LevelChecks.h"
#include "content/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelData level;
    std::string error;
    if (!LevelFile::Parse(text, "fuzz.json", level, error)) {
        fuzzcheck::CheckMessage(error, "fuzz.json");
        return 0;
    }
    fuzzcheck::Check(error.empty() || error.rfind("fuzz.json: ", 0) == 0);
    fuzzcheck::CheckLevel(level);
    return 0;
}
