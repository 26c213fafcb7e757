/*
 * Checks that Image::WritePng stores pixels that stb_image reads back unchanged, and that a failed
 * write returns false and logs one error naming the path. The decoder is compiled in with internal
 * linkage, so its functions do not clash with another copy in the same program.
 */
#include "platform/app/Image.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/core/GameObject.h"
#include "../core/TestEngine.h"
#include "../storage/TempFolder.h"

namespace mt {
namespace {

TEST(ImageTest, WritesAPngThatReadsBackPixelForPixel) {
    test::TempFolder folder;
    Image image;
    image.width = 3;
    image.height = 2;
    // Every pixel differs, so swapped rows, columns or channels show up: i = 5 gives (200, 250, 5,
    // 255).
    for (int i = 0; i < 6; ++i) image.rgba.insert(image.rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), uint8_t(i), 255});
    const std::string file = folder.File("frame.png");
    ASSERT_TRUE(image.WritePng(file));

    int w = 0, h = 0, n = 0;
    // Four channels are requested, so back holds 3 * 2 * 4 = 24 bytes whatever the file stores.
    unsigned char* back = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 24), image.rgba);
    stbi_image_free(back);
}

TEST(ImageTest, FailuresNameTheFile) {
    test::TempFolder folder;
    Image good;
    good.width = good.height = 1;
    good.rgba = {1, 2, 3, 4};
    Image empty;
    struct Case {
        const Image* image;
        std::string path;
    };
    const Case cases[] = {{&good, folder.File("no/such/folder/x.png")}, {&empty, folder.File("empty.png")}};
    for (const Case& c : cases) {
        test::LogCapture log;
        EXPECT_FALSE(c.image->WritePng(c.path));
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(log.lines[0].text.find(c.path), std::string::npos) << log.lines[0].text;
    }
}

}  // namespace
}  // namespace mt
