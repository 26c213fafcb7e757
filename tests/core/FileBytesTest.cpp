#include "platform/core/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../storage/TempFolder.h"

namespace {

using mt::FileBytes;

// The buffer is sized from the file with one byte to spare: a file exactly at the cap, one a
// byte over it, and one that says it is empty but is not (the system's generated files) are
// where that sizing could go wrong.
TEST(FileBytes, ReadsWholeFilesUpToTheCap) {
    mt::test::TempFolder folder;
    const std::string bytes = std::string("RIFF\0\x01\xff", 7) + std::string(5000, 'x');
    std::ofstream(folder.File("clip.wav"), std::ios::binary) << bytes;
    struct Case {
        const char* what;
        std::string path;
        size_t cap;
        bool ok;
        std::string error;
    };
    const Case cases[] = {
        {"under the cap", folder.File("clip.wav"), 1 << 20, true, ""},
        {"exactly at the cap", folder.File("clip.wav"), bytes.size(), true, ""},
        {"a byte over", folder.File("clip.wav"), bytes.size() - 1, false,
         folder.File("clip.wav") + ": is larger than the 5006-byte limit"},
        {"missing", folder.File("none.wav"), 1 << 20, false, folder.File("none.wav") + ": cannot be read (No such file or directory)"},
        {"a folder", folder.path(), 1 << 20, false, folder.path() + ": is a directory, not a file"},
    };
    for (const Case& c : cases) {
        std::string read = "old", error;
        EXPECT_EQ(FileBytes::Read(c.path, c.cap, read, error), c.ok) << c.what;
        EXPECT_EQ(read, c.ok ? bytes : "") << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }

    std::string status, error;
    ASSERT_TRUE(FileBytes::Read("/proc/self/status", 1 << 20, status, error)) << error;
    EXPECT_NE(status.find("VmRSS"), std::string::npos);
    EXPECT_FALSE(FileBytes::Read("/proc/self/status", 16, status, error));
    EXPECT_EQ(error, "/proc/self/status: is larger than the 16-byte limit");
    EXPECT_TRUE(status.empty());
}

}  // namespace
