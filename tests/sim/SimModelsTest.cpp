// The sim's view of the models: the class in every state record, the models dump, the model
// command, and the start scenes that merges play (or not, with "modelScenes": false).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string DataDir() {
    const char* data = std::getenv("MT_DATA");
    return data && *data ? data : (std::filesystem::path(MT_APP_PATH).parent_path() / "data").string();
}

struct SimRun {
    int code = -1;
    std::string out;
    std::vector<nlohmann::json> records;
    // The last record of a type.
    nlohmann::json Last(const std::string& type) const {
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if ((*it)["type"] == type) return *it;
        return nullptr;
    }
};

// Runs the sim on a level text and a script text.
SimRun Sim(const std::string& level, const std::string& script) {
    // A folder of this process: the suites of several checkouts may run at once.
    const auto dir = std::filesystem::temp_directory_path() / ("mt_sim_models-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "level.json") << level;
    std::ofstream(dir / "script.jsonl") << script;
    const std::string command = std::string(MT_APP_PATH) + " sim --assets " + DataDir() + " --level " + (dir / "level.json").string() +
                                " --script " + (dir / "script.jsonl").string() + " 2>&1";
    SimRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) r.records.push_back(j);
    }
    return r;
}

std::string Level(bool modelScenes) {
    return std::string(R"({"board": ["1 1 2", "3 2 2"], "colors": ["#ff7381", "#e68422", "#e6cf00"],
                           "models": {"1": "TweenBee", "2": "TweenHoney", "3": "TweenNoSuchModel"})") +
           (modelScenes ? "" : R"(, "modelScenes": false)") + "}";
}

const nlohmann::json* CellOf(const nlohmann::json& models, int row, int col) {
    for (const auto& c : models["cells"])
        if (c["cell"] == nlohmann::json::array({row, col})) return &c;
    return nullptr;
}

TEST(SimModels, StateNamesEachCellsModelAndTheDumpListsItsNodes) {
    const SimRun r = Sim(Level(true), "{\"wait\": 1.5}\n{\"dump\": true}\n{\"model\": [0, 2], \"play\": \"first\"}\n{\"dump\": \"models\"}\n");
    ASSERT_EQ(r.code, 0) << r.out;
    const nlohmann::json state = r.Last("state");
    ASSERT_TRUE(state.is_object()) << r.out;
    EXPECT_EQ(state["cells"][0][6], "TweenBee");
    EXPECT_EQ(state["cells"][2][6], "TweenHoney");
    EXPECT_TRUE(state["cells"][3][6].is_null());  // no prefab: an empty cell
    const nlohmann::json models = r.Last("models");
    ASSERT_EQ(models["cells"].size(), 5u);
    const nlohmann::json* jar = CellOf(models, 0, 2);
    ASSERT_NE(jar, nullptr);
    EXPECT_EQ((*jar)["model"], "TweenHoney");
    EXPECT_EQ((*jar)["playing"], (nlohmann::json{{"touch", false}, {"rewind", false}, {"first", true}, {"last", false}}));
    const auto& nodes = (*jar)["nodes"];
    EXPECT_EQ(nodes[0]["path"], "");  // the model's own object first
    bool pour = false;
    for (const auto& n : nodes) {
        EXPECT_EQ(n["position"].size(), 3u);
        if (n["path"] == "Hive") {
            EXPECT_EQ(n["active"], true);  // the first start showed it
        }
        if (n["path"] == "Hive/Pour") pour = n.contains("particle");
    }
    EXPECT_TRUE(pour);
}

TEST(SimModels, AMergePlaysTheStartScenesUnlessTheLevelTurnsThemOff) {
    // Merge the pair of ones: the first cell's ball leaves (its bee hops away and hides), the
    // merge ends on the second cell (whose bee has no first start).
    const std::string script = "{\"wait\": 1.5}\n{\"drag\": [[0, 0], [0, 1]]}\n{\"release\": true}\n{\"wait\": 1.5}\n{\"dump\": \"models\"}\n";
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        const SimRun r = Sim(Level(on), script);
        ASSERT_EQ(r.code, 0) << r.out;
        bool merged = false;
        for (const auto& rec : r.records) merged = merged || (rec.contains("name") && rec["name"] == "SuccessfulMergeOccured");
        EXPECT_TRUE(merged);
        const nlohmann::json models = r.Last("models");
        const nlohmann::json* bee = CellOf(models, 0, 0);
        ASSERT_NE(bee, nullptr);
        EXPECT_EQ(bee->at("nodes").at(0).at("active"), !on);
    }
}

TEST(SimModels, ABadModelCommandNamesTheLine) {
    const SimRun r = Sim(Level(true), "{\"wait\": 1.5}\n{\"model\": [0, 0], \"play\": \"dance\"}\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("script line 2: \"play\" needs \"touch\", \"enter\", \"rewind\", \"first\" or \"last\""), std::string::npos)
        << r.out;
}

}  // namespace
