// The engine's layers and the game's folder order (docs/architecture.md), checked on every
// include of src/: no engine folder includes one above it, no two folders of a layer include
// each other, the engine never includes the game, and a game folder includes only folders
// before it in the game's order (and the engine).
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

// The game's folders, lowest first.
const std::vector<std::string> kGameOrder = {"services", "audio", "puzzle", "level", "models", "board", "ui", "content", "app"};

// One include line reduced to the two folders it joins. The checks below work on lists of these,
// so the rules can be tried on made-up includes as well as on those read from disk.
struct Include {
    std::string file;  // the including file, for the message
    std::string from;  // its folder (of platform/ for the engine, of src/ for the game)
    std::string to;    // the included folder: for the engine, "game" for anything of src/ outside
                       // platform/; for the game, "platform" for the engine
};

// Gives one message for each include that breaks an engine rule, and an empty list when the layers
// hold. Includes that go down a layer, or one way within a layer, fall through every branch.
std::vector<std::string> Problems(const std::vector<Include>& includes) {
    std::vector<std::string> out;
    // All edges are gathered before any include is judged, so a pair that includes each other is
    // found whichever half comes first in the list.
    std::set<std::pair<std::string, std::string>> edges;
    for (const Include& i : includes)
        if (i.from != i.to) edges.insert({i.from, i.to});
    // Folder pairs already reported as mutual. minmax puts the two names in one order, so input to
    // physics and physics to input share the key (input, physics) and the second insert fails: one
    // message per pair, naming the file met first.
    std::set<std::pair<std::string, std::string>> mutualReported;
    for (const Include& i : includes) {
        if (i.from == i.to) continue;
        // Has to come before the layer lookup: "game" is not a key of kLayers and would otherwise
        // be reported as a folder with no layer.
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

// The stricter rule for the game: each folder has its own place, so there is no mutual case to
// look for. In any two-way pair one half points up the order and is reported by itself.
std::vector<std::string> GameProblems(const std::vector<Include>& includes) {
    // A folder's position in kGameOrder, or -1 if it is not listed: board is 5 and ui is 6, so
    // board including ui gives 6 > 5 and is a problem, while ui including board is not.
    auto rank = [](const std::string& folder) {
        for (size_t i = 0; i < kGameOrder.size(); ++i)
            if (kGameOrder[i] == folder) return static_cast<int>(i);
        return -1;
    };
    std::vector<std::string> out;
    for (const Include& i : includes) {
        // Includes within a folder and into the engine are passed before ranking, so "platform"
        // needs no place in the order.
        if (i.from == i.to || i.to == "platform") continue;
        const int from = rank(i.from), to = rank(i.to);
        if (from < 0 || to < 0)
            out.push_back(i.file + ": src/" + (from < 0 ? i.from : i.to) +
                          " has no place in the game's order (add it here and to docs/architecture.md)");
        else if (to > from)
            out.push_back(i.file + ": " + i.from + " includes " + i.to + ", which comes after it in the game's order");
    }
    return out;
}

// Each quoted include of a file below `root`, as (its first folder, the included first folder).
template <class Resolve>
std::vector<Include> IncludesUnder(const std::filesystem::path& root, const std::filesystem::path& shownFrom,
                                   Resolve resolve) {
    // `resolve` turns an include path into a folder name, or into an empty string for an include
    // that should not be judged; the engine and the game each pass their own.
    std::vector<Include> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        // The first part of the path below root: platform/audio/AudioClip.h read from platform/
        // gives "audio". When root is a single game folder this is a subfolder or file name
        // instead, and ReadGameIncludes replaces it.
        const std::string from = std::filesystem::relative(entry.path(), root).begin()->string();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find("#include \"");
            // Only spaces or tabs may stand before the directive, so an include behind "//" is not
            // counted.
            if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
            // The opening text is 10 characters long, so the path starts at at + 10 and runs to
            // the closing quote: for "app/GameOptions.h" at column 0 that is from 10 to 27, 17
            // characters.
            const std::string path = line.substr(at + 10, line.find('"', at + 10) - at - 10);
            const std::string to = resolve(path);
            if (to.empty()) continue;  // a header next to the file, or a library's
            out.push_back({std::filesystem::relative(entry.path(), shownFrom).string(), from, to});
        }
    }
    return out;
}

// Read from disk rather than from kGameOrder, so a new folder is noticed: its first include to or
// from another game folder is reported as having no place until it is listed.
std::set<std::string> GameFolders(const std::filesystem::path& src) {
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(src))
        if (entry.is_directory() && entry.path().filename() != "platform") folders.insert(entry.path().filename());
    return folders;
}

std::vector<Include> ReadGameIncludes(const std::filesystem::path& src) {
    const std::set<std::string> game = GameFolders(src);
    std::vector<Include> out;
    for (const std::string& folder : game) {
        auto resolve = [&](const std::string& path) -> std::string {
            // With no slash in the path, find gives npos and the whole file name is kept; it
            // matches no folder, so a header beside the file is dropped.
            const std::string first = path.substr(0, path.find('/'));
            return first == "platform" || game.count(first) ? first : "";
        };
        for (Include& i : IncludesUnder(src / folder, src.parent_path(), resolve)) {
            // Files in nested subfolders count as belonging to the top folder, which is the unit
            // the order ranks.
            i.from = folder;
            out.push_back(std::move(i));
        }
    }
    return out;
}

std::vector<Include> ReadIncludes(const std::filesystem::path& src) {
    const std::set<std::string> game = GameFolders(src);
    // "audio" and "ui" are folder names on both sides, so the "platform/" prefix alone decides:
    // "platform/ui/..." is the engine's, "ui/..." is the game's.
    return IncludesUnder(src / "platform", src.parent_path(), [&](const std::string& path) -> std::string {
        const std::string first = path.substr(0, path.find('/'));
        // Skips the 9 characters of "platform/" and stops at the next slash: in
        // "platform/core/Ref.h" that slash is at 13, so 4 characters are taken, "core".
        if (first == "platform") return path.substr(9, path.find('/', 9) - 9);
        return game.count(first) ? "game" : "";
    });
}

// A few includes and the problems they must give.
struct Case {
    const char* name;
    std::vector<Include> includes;
    // Whole messages in the order of the includes, as the lists are compared element by element.
    std::vector<std::string> problems;
};

TEST(Layers, TheRulesCatchEachKindOfFault) {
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

TEST(Layers, TheGameOrderCatchesAnIncludeAgainstIt) {
    const Case cases[] = {
        {"down, within a folder and into the engine",
         {{"a", "board", "models"}, {"b", "app", "services"}, {"c", "ui", "ui"}, {"d", "services", "platform"}},
         {}},
        {"up the order", {{"a", "board", "ui"}}, {"a: board includes ui, which comes after it in the game's order"}},
        {"a cycle reports its upward half",
         {{"a", "models", "board"}, {"b", "board", "models"}},
         {"a: models includes board, which comes after it in the game's order"}},
        {"a folder with no place",
         {{"a", "net", "services"}},
         {"a: src/net has no place in the game's order (add it here and to docs/architecture.md)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(GameProblems(c.includes), c.problems) << c.name;
}

TEST(Layers, TheGameKeepsItsOrder) {
    const std::vector<Include> includes = ReadGameIncludes(std::filesystem::path(MT_SOURCE_DIR) / "src");
    // An almost empty list would raise no problems and pass, so a wrong source folder has to fail
    // here first.
    ASSERT_GT(includes.size(), 100u) << "the sources were not found";
    std::string report;
    for (const std::string& p : GameProblems(includes)) report += p + "\n";
    EXPECT_TRUE(report.empty()) << report;
}

TEST(Layers, TheEngineKeepsThem) {
    const std::vector<Include> includes = ReadIncludes(std::filesystem::path(MT_SOURCE_DIR) / "src");
    ASSERT_GT(includes.size(), 100u) << "the sources were not found";
    // Problems are joined into one report, so a single run shows every include to mend.
    std::string report;
    for (const std::string& p : Problems(includes)) report += p + "\n";
    EXPECT_TRUE(report.empty()) << report;
}

// The layers and the order named in docs/architecture.md are the ones checked here.
TEST(Layers, TheArchitectureDocumentNamesEveryLayer) {
    std::ifstream in(std::string(MT_SOURCE_DIR) + "/docs/architecture.md");
    ASSERT_TRUE(in) << "docs/architecture.md is missing";
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The name is searched for with its closing slash, so a longer folder name that begins the
    // same way does not count.
    for (const auto& [folder, layer] : kLayers)
        EXPECT_NE(text.find("platform/" + folder + "/"), std::string::npos) << folder << " is not in docs/architecture.md";
    // Builds "services < audio < puzzle" and so on up to app. The document must hold this text on
    // one line with the same spacing, so a change to kGameOrder has to be made there too.
    std::string order;
    for (const std::string& folder : kGameOrder) order += (order.empty() ? "" : " < ") + folder;
    EXPECT_NE(text.find(order), std::string::npos) << "docs/architecture.md does not give the game's order " << order;
}

}  // namespace
