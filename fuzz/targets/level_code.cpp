// Any bytes as a level code (a #level= link): the reader either refuses them with one message
// naming the part, or gives a level that keeps every promise the scene builder relies on and
// whose own code reads back to the same board.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../LevelChecks.h"
#include "content/LevelCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelData level;
    std::string error;
    if (!LevelCode::Decode(text, level, error)) {
        fuzzcheck::CheckMessage(error, LevelCode::kLabel);
        return 0;
    }
    fuzzcheck::CheckLevel(level);
    std::string code;
    fuzzcheck::Check(LevelCode::Encode(level, code, error));
    LevelData again;
    fuzzcheck::Check(LevelCode::Decode(code, again, error));
    fuzzcheck::Check(again.rows == level.rows && again.cols == level.cols && again.cells.size() == level.cells.size());
    for (size_t i = 0; i < level.cells.size(); ++i)
        fuzzcheck::Check(again.cells[i].id == level.cells[i].id && again.cells[i].off == level.cells[i].off &&
                         again.cells[i].model == level.cells[i].model);
    return 0;
}
