// merge-trail level encode FILE: prints the level file's code; level decode CODE: prints the
// level file a code holds. Format and limits in docs/levels.md.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/Commands.h"
#include "content/LevelCode.h"
#include "content/LevelFile.h"

// Takes the two words after "level". Results go to stdout and messages to stderr, so the output
// can be redirected to a file; the exit code is 0 on success and 2 for wrong usage or a refused
// level.
int RunLevelCommand(std::span<char*> args) {
    const char* const usage = "usage: merge-trail level encode FILE | merge-trail level decode CODE\n";
    // The count is tested first, so args[0] is never read from an empty span.
    if (args.size() != 2 || (std::strcmp(args[0], "encode") != 0 && std::strcmp(args[0], "decode") != 0)) {
        std::fputs(usage, stderr);
        return 2;
    }
    LevelData level;
    std::string error;
    if (std::strcmp(args[0], "decode") == 0) {
        if (!LevelCode::Decode(args[1], level, error)) {
            std::fprintf(stderr, "merge-trail level decode: %s\n", error.c_str());
            return 2;
        }
        std::fputs(LevelFile::Write(level).c_str(), stdout);
        return 0;
    }
    std::string code;
    std::vector<std::string> notCarried;
    // A failed Load stops here, so Encode never gets a half-read level and error holds the reason
    // of the step that failed.
    if (!LevelFile::Load(args[1], level, error) || !LevelCode::Encode(level, code, error, &notCarried)) {
        std::fprintf(stderr, "merge-trail level encode: %s\n", error.c_str());
        return 2;
    }
    // Parts a code can't hold are only warned about: the code is still printed and the exit code
    // stays 0.
    for (const std::string& part : notCarried)
        std::fprintf(stderr, "merge-trail level encode: %s: %s is not carried by a code\n", args[1], part.c_str());
    std::printf("%s\n", code.c_str());
    return 0;
}
