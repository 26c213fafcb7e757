// The build file's scene list: good files give it to the scene manager, bad ones are refused
// with one line naming the file and the field, and leave the list as it was.
#include "content/BuildSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../core/TestEngine.h"
#include "../storage/TempFolder.h"
#include "platform/core/SceneManager.h"

namespace {

using namespace mt;

TEST(BuildSettingsTest, SceneListComesFromTheFileAndBadFilesAreRefused) {
    Engine engine;
    test::TempFolder folder;
    test::LogCapture log;
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(folder.File(name)) << text;
        return folder.File(name);
    };
    SceneManager& sm = SceneManager::Get();
    EXPECT_TRUE(BuildSettings::Load(write("good.json", R"({"scenes": ["boot", "a", "b", "c"], "other": 2})"), sm));
    EXPECT_EQ(sm.sceneCountInBuildSettings(), 4);
    struct Case {
        std::string path;
        const char* message;  // part of the one error line, besides the file's name
    };
    const Case cases[] = {
        {write("bad.json", R"({"scenes": ["boot", 3]})"), "scenes[1]: must be a scene name"},
        {write("broken.json", "{not json"), "not valid JSON"},
        {folder.File("missing.json"), ""},
        {folder.path(), "is a directory"},
        // A scene name becomes part of a file name: folders and odd characters are refused.
        {write("escape.json", R"({"scenes": ["boot", "../../secret"]})"), "scenes[1]: \"../../secret\" is not a scene name"},
        {write("empty-name.json", R"({"scenes": ["boot", ""]})"), "is not a scene name"},
        {write("deep.json", R"({"scenes": [[[[[[[[["boot"]]]]]]]]]})"), "nested deeper than 8"},
        {write("huge.json", R"({"scenes": ["boot"], "pad": ")" + std::string(BuildSettings::kMaxFileBytes, 'x') + "\"}"), ""},
        {write("empty.json", R"({"scenes": []})"), "scenes: must be an array of scene names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const size_t before = log.lines.size();
        EXPECT_FALSE(BuildSettings::Load(c.path, sm));
        ASSERT_EQ(log.lines.size(), before + 1);
        EXPECT_NE(log.lines.back().text.find(c.path), std::string::npos) << log.lines.back().text;
        EXPECT_NE(log.lines.back().text.find(c.message), std::string::npos) << log.lines.back().text;
    }
    EXPECT_EQ(sm.sceneCountInBuildSettings(), 4);  // unchanged by the failures
}

}  // namespace
