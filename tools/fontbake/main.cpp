// font-bake FONT.ttf...: writes each font's glyph distance fields beside it (FONT.glyphs), so the
// game makes none as it starts. The build runs it on the fonts it ships.
#include <cstdio>

#include "platform/render/Font.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: font-bake FONT.ttf...\n", stderr);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        std::string error;
        if (!mt::Font::Bake(argv[i], error)) {
            std::fprintf(stderr, "font-bake: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
