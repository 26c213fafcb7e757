// The engine's layers (docs/architecture.md), checked on every include of src/platform: no
// folder includes one above it, no two folders of a layer include each other, and the engine
// never includes the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Lower numbers sit lower; folders of one layer may include each other one way only.
const std::map<std::string, int> kLayers = {
    {"core", 0},  {"physics", 1}, {"audio", 1}, {"storage", 1}, {"device", 1},
    {"input", 1}, {"render", 2},  {"ui", 3},    {"tween", 4},   {"app", 5},
};

// One include, either read from the sources or written by hand in the table test, which lets the
// rules be tested without files.
struct Include {
    std::string file;  // the including file, for the message
    std::string from;  // its platform folder
    std::string to;    // the included platform folder, or "game" for anything of src/ outside it
};

// Returns messages in the order of the input, one per faulty include, except that a mutual pair is
// reported once. The edges are collected in a pass of their own, because the other half of a
// mutual pair may come later in the list.
std::vector<std::string> Problems(const std::vector<Include>& includes) {
    std::vector<std::string> out;
    std::set<std::pair<std::string, std::string>> edges;
    for (const Include& i : includes)
        if (i.from != i.to) edges.insert({i.from, i.to});
    // Holds each pair in alphabetical order, so both directions share one key: input to physics is
    // reported under (input, physics), and physics to input then finds that key taken and stays
    // quiet.
    std::set<std::pair<std::string, std::string>> mutualReported;
    for (const Include& i : includes) {
        if (i.from == i.to) continue;
        // Must come before the lookup: "game" is not in kLayers and would be reported as a folder
        // with no layer.
        if (i.to == "game") {
            out.push_back(i.file + ": the engine includes game code");
            continue;
        }
        const auto from = kLayers.find(i.from), to = kLayers.find(i.to);
        if (from == kLayers.end() || to == kLayers.end()) {
            out.push_back(i.file + ": platform/" + (from == kLayers.end() ? i.from : i.to) +
                          " has no layer (add it here and to docs/architecture.md)");
        } else if (to->second > from->second) {
            out.push_back(i.file + ": " + i.from + " includes " + i.to + ", a layer above it");
        } else if (to->second == from->second && edges.count({i.to, i.from}) &&
                   mutualReported.insert(std::minmax(i.from, i.to)).second) {
            out.push_back(i.file + ": " + i.from + " and " + i.to + " include each other");
        }
    }
    return out;
}

// Every folder of src other than platform counts as game code, so a new game folder is covered
// without a change here.
std::vector<Include> ReadIncludes(const std::filesystem::path& src) {
    std::set<std::string> gameFolders;
    for (const auto& entry : std::filesystem::directory_iterator(src))
        if (entry.is_directory() && entry.path().filename() != "platform") gameFolders.insert(entry.path().filename());
    std::vector<Include> out;
    const std::filesystem::path platform = src / "platform";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(platform)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        // The first component below platform/: src/platform/ui/Button.h gives "ui". A file lying
        // directly in platform/ would give its own name, which has no layer, so its listed
        // includes would be reported.
        const std::string from = std::filesystem::relative(entry.path(), platform).begin()->string();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find("#include \"");
            // Only blanks may stand before the directive, which leaves out lines commented with
            // //.
            if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
            // 10 is the length of the searched text with its opening quote, so the path runs from
            // there to the closing quote.
            const std::string path = line.substr(at + 10, line.find('"', at + 10) - at - 10);
            // Without a slash, find gives npos and the whole name is taken.
            const std::string first = path.substr(0, path.find('/'));
            std::string to;
            // 9 is the length of "platform/", so platform/core/Scene.h gives "core".
            if (first == "platform") to = path.substr(9, path.find('/', 9) - 9);
            else if (gameFolders.count(first)) to = "game";
            else continue;  // a header next to the file, or a library's
            out.push_back({std::filesystem::relative(entry.path(), src.parent_path()).string(), from, to});
        }
    }
    return out;
}

// Made-up includes show that each rule fires. Without this, the check of the real sources could
// pass just because Problems finds nothing.
TEST(Layers, TheRulesCatchEachKindOfFault) {
    struct Case {
        const char* name;
        std::vector<Include> includes;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"down and within a folder", {{"a", "render", "core"}, {"b", "ui", "render"}, {"c", "core", "core"}}, {}},
        {"one way within a layer", {{"a", "device", "storage"}}, {}},
        {"up a layer", {{"a", "physics", "render"}}, {"a: physics includes render, a layer above it"}},
        {"each other within a layer",
         {{"a", "input", "physics"}, {"b", "physics", "input"}},
         {"a: input and physics include each other"}},
        {"game code", {{"a", "render", "game"}}, {"a: the engine includes game code"}},
        {"a folder with no layer", {{"a", "net", "core"}}, {"a: platform/net has no layer (add it here and to docs/architecture.md)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Problems(c.includes), c.problems) << c.name;
}

TEST(Layers, TheEngineKeepsThem) {
    const std::vector<Include> includes = ReadIncludes(std::filesystem::path(MT_SOURCE_DIR) / "src");
    ASSERT_GT(includes.size(), 100u) << "the sources were not found";
    // The messages are gathered into one failure, so a single run shows every broken include.
    std::string report;
    for (const std::string& p : Problems(includes)) report += p + "\n";
    EXPECT_TRUE(report.empty()) << report;
}

// The layers named in docs/architecture.md are the ones checked here.
TEST(Layers, TheArchitectureDocumentNamesEveryLayer) {
    std::ifstream in(std::string(MT_SOURCE_DIR) + "/docs/architecture.md");
    ASSERT_TRUE(in) << "docs/architecture.md is missing";
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Checked one way only: a folder that the document names but kLayers lacks goes unnoticed. The
    // slashes keep a name from matching inside a longer one.
    for (const auto& [folder, layer] : kLayers)
        EXPECT_NE(text.find("platform/" + folder + "/"), std::string::npos) << folder << " is not in docs/architecture.md";
}

}  // namespace
