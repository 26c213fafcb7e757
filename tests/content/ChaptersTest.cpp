// The chapter table of the game and the one tools/make_levels.py makes the shipped levels from.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "content/Chapters.h"

TEST(Chapters, MatchTheLevelMakersThemes) {
    std::ifstream in(std::string(MT_SOURCE_DIR) + "/tools/make_levels.py");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const size_t from = all.find("THEMES = [");
    const size_t to = all.find("\n]\n", from);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // Every list of names in the block, in order: chapter by chapter, first order then second.
    const std::string block = all.substr(from, to - from);
    const std::regex list(R"(\[("[^\]]*")\])");
    std::vector<std::vector<std::string>> lists;
    for (auto it = std::sregex_iterator(block.begin(), block.end(), list); it != std::sregex_iterator(); ++it) {
        std::vector<std::string> names;
        const std::string inner = (*it)[1];
        const std::regex name("\"(\\w+)\"");
        for (auto n = std::sregex_iterator(inner.begin(), inner.end(), name); n != std::sregex_iterator(); ++n)
            names.push_back((*n)[1]);
        lists.push_back(names);
    }
    ASSERT_EQ(lists.size(), 2u * Chapters::kCount);
    for (int c = 0; c < Chapters::kCount; ++c)
        for (int o = 0; o < 2; ++o)
            EXPECT_EQ(Chapters::All()[c].orders[o], lists[static_cast<size_t>(2 * c + o)]) << "chapter " << c;
    EXPECT_EQ(Chapters::OfLevel(1), 0);
    EXPECT_EQ(Chapters::OfLevel(60), 5);
    EXPECT_EQ(Chapters::Models(3, 0, 7).back(), "TweenPumper");  // the theme repeats
}
