#pragma once
// Whole files read at once and capped: the buffer is sized from the file and filled with as
// few reads as it takes, so loading a clip, a picture or a font costs no copies and few page
// faults. Only regular files are read (opening a FIFO would otherwise wait for a writer).
#include <cstddef>
#include <string>

namespace mt {

class FileBytes {
public:
    // The file's bytes (a std::string holds any bytes). error: "<path>: <problem>".
    static bool Read(const std::string& path, size_t maxBytes, std::string& bytes, std::string& error);

    // The messages' wording, shared with the readers that check sizes of their own.
    static std::string OverLimit(size_t maxBytes);
};

}  // namespace mt
