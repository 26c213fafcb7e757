/*
 * Draws a numbered overview picture of a list of levels by running the game once per level and
 * pasting its screenshots into a grid. Each round stores a level number, starts the game as a
 * child process, waits for it, then reads back the one screenshot file that the rounds share, so
 * they must run one after another. The picture is halved into its tile and labelled on a canvas in
 * memory, which is written out as a PNG only after the last level has succeeded.
 */
#include "ContactSheet.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_easy_font.h>

// Handed to the child so that it inherits this process's environment, display settings included.
extern char** environ;

namespace {

// Runs a program with its arguments as they are (no shell in between); true when it exits 0.
bool Run(const std::vector<std::string>& argv) {
    // The pointers borrow from argv, which outlives the call, and the list must end in a null
    // pointer.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument must be a usable path to the
    // program.
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Pixels are three bytes each, row by row from the top without padding; rgb must be sized to width
// * height * 3 before anything is drawn.
struct Canvas {
    int width, height;
    std::vector<uint8_t> rgb;
    // x1 and y1 are exclusive, and the rectangle is clipped to the canvas, so parts outside are
    // dropped.
    void Fill(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
                p[0] = r, p[1] = g, p[2] = b;
            }
    }
    // stb_easy_font's quads, scaled up, in white.
    void Text(int x, int y, const std::string& text, int scale) {
        static char buffer[20000];
        const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
        const float* v = reinterpret_cast<const float*>(buffer);
        // A quad is four vertices of 16 bytes, thus 16 floats: v[0], v[1] are its top left corner
        // and v[8], v[9] the opposite one.
        for (int q = 0; q < quads; ++q, v += 16) {
            const int x0 = x + static_cast<int>(v[0]) * scale, y0 = y + static_cast<int>(v[1]) * scale;
            const int x1 = x + static_cast<int>(v[8]) * scale, y1 = y + static_cast<int>(v[9]) * scale;
            Fill(x0, y0, x1, y1, 255, 255, 255);
        }
    }
};

}  // namespace

// Stops at the first level that fails; error is set only when the result is false.
bool ContactSheet::Make(const std::string& game, const std::vector<std::string>& levels, const std::string& out,
                        std::string& error) {
    // Rounds up so a partly filled last row gets its space: with 5 columns, 11 levels give (11 +
    // 4) / 5 = 3 rows.
    const int rows = (static_cast<int>(levels.size()) + kColumns - 1) / kColumns;
    const int gap = 6;
    Canvas sheet{kColumns * (kTileWidth + gap) + gap, rows * (kTileHeight + gap) + gap, {}};
    sheet.rgb.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 3, 40);
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / ("level-sheet-" + std::to_string(getpid()) + ".png");
    const std::string size = std::to_string(kTileWidth * 2) + "x" + std::to_string(kTileHeight * 2);
    // Each level is drawn as the player meets it at its place in the list: the game reads its
    // level number (the label and the colours' turn) from the stored progress in this folder.
    const std::filesystem::path player = std::filesystem::temp_directory_path() / ("level-sheet-" + std::to_string(getpid()));
    std::filesystem::create_directories(player);
    for (size_t i = 0; i < levels.size(); ++i) {
        // The temporary stream closes at the end of this statement, so the game finds a complete
        // file. Rewriting it each round also replaces whatever the previous run stored there.
        std::ofstream(player / "preferences.json") << "{\"Level Number Modulas\": " << i + 1 << "}\n";
        if (!Run({game, "--screenshot", shot.string(), "--level", levels[i], "--size", size, "--after", "1.6",
                  "--data-dir", player.string()})) {
            error = levels[i] + ": the game could not draw it (is there a display?)";
            std::filesystem::remove_all(player);
            return false;
        }
        int w = 0, h = 0, channels = 0;
        // Asks for 3 channels whatever the file holds, so the stride below is w * 3.
        uint8_t* pixels = stbi_load(shot.string().c_str(), &w, &h, &channels, 3);
        if (!pixels) {
            error = shot.string() + ": cannot be read";
            return false;
        }
        // Halve the picture with a 2 × 2 box filter into its tile.
        const int tx = gap + static_cast<int>(i % kColumns) * (kTileWidth + gap);
        const int ty = gap + static_cast<int>(i / kColumns) * (kTileHeight + gap);
        // The bounds ask for both source rows and columns of a box; a smaller picture leaves the
        // rest of its tile in the background grey.
        for (int y = 0; y < kTileHeight && y * 2 + 1 < h; ++y)
            for (int x = 0; x < kTileWidth && x * 2 + 1 < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    // Four bytes add up to as much as 1020, too much for a uint8_t.
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            sum += pixels[(static_cast<size_t>(y * 2 + dy) * static_cast<size_t>(w) + static_cast<size_t>(x * 2 + dx)) * 3 + static_cast<size_t>(c)];
                    sheet.rgb[(static_cast<size_t>(ty + y) * static_cast<size_t>(sheet.width) + static_cast<size_t>(tx + x)) * 3 + static_cast<size_t>(c)] =
                        static_cast<uint8_t>(sum / 4);
                }
        stbi_image_free(pixels);
        const std::string label = std::to_string(i + 1);
        // Drawn after the picture so it lies on top; the box widens by 18 pixels a digit, making
        // "12" 14 + 36 = 50 wide.
        sheet.Fill(tx, ty, tx + 14 + 18 * static_cast<int>(label.size()), ty + 34, 30, 30, 40);
        sheet.Text(tx + 6, ty + 4, label, 3);
    }
    std::filesystem::remove(shot);
    std::filesystem::remove_all(player);
    if (!stbi_write_png(out.c_str(), sheet.width, sheet.height, 3, sheet.rgb.data(), sheet.width * 3)) {
        error = out + ": cannot be written";
        return false;
    }
    return true;
}
