// A picture of scripted play: the game command drives a level with a sim script and draws the
// moment asked for offscreen. Needs a display (xvfb-run); skips without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "../storage/TempFolder.h"

namespace {

std::string DataDir() {
    const char* data = std::getenv("MT_DATA");
    return data && *data ? data : (std::filesystem::path(MT_APP_PATH).parent_path() / "data").string();
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool Load(const std::string& path) {
        int n = 0;
        unsigned char* p = stbi_load(path.c_str(), &width, &height, &n, 4);
        if (!p) return false;
        rgba.assign(p, p + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        stbi_image_free(p);
        return true;
    }
    // Mean brightness of a small square around (x, y), top-left origin.
    double Brightness(int x, int y) const {
        double sum = 0;
        int count = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const size_t i = (static_cast<size_t>(y + dy) * static_cast<size_t>(width) + static_cast<size_t>(x + dx)) * 4;
                sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
                ++count;
            }
        return sum / (3.0 * count);
    }
};

TEST(ScriptedPictureTest, DrawsTheMomentOfAScriptedRunAtTheSizeAsked) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    mt::test::TempFolder folder;
    const std::string script = folder.File("press.jsonl");
    // The level opens after the boot scene's second; then the finger rests on cell (0, 0).
    std::ofstream(script) << "{\"wait\": 1.5}\n{\"press\": [0, 0]}\n";
    const std::string before = folder.File("before.png"), during = folder.File("during.png");
    const std::string app = std::string(MT_APP_PATH) + " --level " + DataDir() + "/levels/level01.json --size 270x480";
    ASSERT_EQ(std::system((app + " --screenshot " + before + " --after 1.2 2>/dev/null").c_str()), 0);
    ASSERT_EQ(std::system((app + " --script " + script + " --screenshot " + during + " --after 2.6 2>/dev/null").c_str()), 0);

    Picture a, b;
    ASSERT_TRUE(a.Load(before));
    ASSERT_TRUE(b.Load(during));
    EXPECT_EQ(a.width, 270);
    EXPECT_EQ(a.height, 480);
    // Something is drawn: the picture is not one flat colour.
    double lo = 1e9, hi = -1e9;
    for (int y = 40; y < a.height - 40; y += 20)
        for (int x = 20; x < a.width - 20; x += 20) {
            lo = std::min(lo, a.Brightness(x, y));
            hi = std::max(hi, a.Brightness(x, y));
        }
    EXPECT_GT(hi - lo, 40.0);
    // The pressed cell's pocket darkens: somewhere near the top-left cell got darker.
    double darkest = 0;
    for (int y = 150; y < 260; y += 4)
        for (int x = 30; x < 110; x += 4) darkest = std::max(darkest, a.Brightness(x, y) - b.Brightness(x, y));
    EXPECT_GT(darkest, 15.0);
}

TEST(ScriptedPictureTest, RefusesAPictureSizeItCannotDraw) {
    const std::string command = std::string(MT_APP_PATH) + " --level x.json --size 0x10 --screenshot /dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
