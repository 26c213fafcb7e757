#pragma once
// The six chapters of the shipped levels: ten levels each, one model theme each. A theme lists
// its models in the order their chains tell a story (id k makes what id k + 1 uses), in two
// orders, each starting with one of the chapter's two chains (odd levels use the first).
// tools/make_levels.py makes the shipped levels from the same table (a test compares them);
// generated levels (the daily puzzle, endless) take their models from here too.
#include <array>
#include <string>
#include <vector>

struct Chapter {
    std::string name;                               // as the map heads it
    std::array<std::vector<std::string>, 2> orders;  // model class names, by id from 1
};

class Chapters {
public:
    static constexpr int kCount = 6;
    static constexpr int kLevelsEach = 10;

    static const std::array<Chapter, kCount>& All();
    // The chapter of a shipped level (build index 1 to 60); levels past the last keep the last.
    static int OfLevel(int buildIndex);
    // Models by id for `ids` ids of a chapter, repeating the theme when there are more ids.
    static std::vector<std::string> Models(int chapter, int order, int ids);
};
