// The sim's view of the models: the class in every state record, the models dump, the model
// command, and the start scenes that merges play (or not, with "modelScenes": false).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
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

const nlohmann::json* NodeAt(const nlohmann::json& cell, const std::string& path) {
    for (const auto& n : cell["nodes"])
        if (n["path"] == path) return &n;
    return nullptr;
}

// The read-out shows every node a model owns: the parts it hangs beside itself under the holder,
// same-named parts gathered under one parent, blend weights, colours, particles and colliders.
TEST(SimModels, TheDumpShowsMovedPartsBlendWeightsAndEveryNodeOnce) {
    const std::string level = R"({"board": ["1 1 2", "3 2 2", "4 4 4"], "colors": ["#ff7381", "#e68422", "#e6cf00", "#7bc950"],
        "models": {"1": "TweenHammer", "2": "TweenPumper", "3": "TweenMilkBottlePacking", "4": "TweenMatchBox"}})";
    const SimRun r = Sim(level, "{\"wait\": 1.5}\n{\"dump\": \"models\"}\n{\"model\": [0, 2], \"play\": \"first\"}\n"
                                "{\"model\": [1, 0], \"play\": \"first\"}\n{\"model\": [2, 0], \"play\": \"last\"}\n"
                                "{\"wait\": 8}\n{\"dump\": \"models\"}\n");
    ASSERT_EQ(r.code, 0) << r.out;
    std::vector<nlohmann::json> dumps;
    for (const auto& record : r.records)
        if (record["type"] == "models") dumps.push_back(record);
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    for (const auto& dump : dumps)
        for (const auto& cell : dump["cells"]) {
            std::set<std::string> paths;
            for (const auto& n : cell["nodes"]) {
                EXPECT_TRUE(paths.insert(n["path"].get<std::string>()).second) << cell["model"] << " " << n["path"];
                EXPECT_EQ(n["local"]["rotation"].size(), 3u);
            }
        }
    // The hammer's planks stand beside it under the holder, so that they stay put as it swings.
    const nlohmann::json* hammer = CellOf(dumps[0], 0, 0);
    ASSERT_NE(hammer, nullptr);
    const nlohmann::json* pile = NodeAt(*hammer, "../Pile");
    ASSERT_NE(pile, nullptr) << (*hammer)["nodes"];
    EXPECT_TRUE((*pile)["local"]["position"].is_array());
    const nlohmann::json* plank = NodeAt(*hammer, "../Pile/Plank 3");
    ASSERT_NE(plank, nullptr);
    EXPECT_EQ((*plank)["color"], "#c08a52ff");
    const nlohmann::json* dust = NodeAt(*hammer, "../Pile/Dust L");
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ((*dust)["particle"], false);
    EXPECT_EQ((*dust)["rate"], 25.0);
    EXPECT_EQ((*dust)["lifetime"], nlohmann::json::array({0.6, 1.0}));
    // The floor pump's tyre: flat before its first start, round after it.
    for (const auto& [dump, weight] : {std::pair{0, 0.0}, std::pair{1, 100.0}}) {
        const nlohmann::json* pump = CellOf(dumps[dump], 0, 2);
        ASSERT_NE(pump, nullptr);
        const nlohmann::json* rubber = NodeAt(*pump, "Tyre/Rubber");
        ASSERT_NE(rubber, nullptr);
        EXPECT_EQ((*rubber)["blend"], nlohmann::json::array({weight})) << dump;
    }
    // The matchbox switches its own collider off as it throws the match.
    for (const auto& [dump, enabled] : {std::pair{0, true}, std::pair{1, false}}) {
        const nlohmann::json* matchbox = CellOf(dumps[dump], 2, 0);
        ASSERT_NE(matchbox, nullptr);
        const nlohmann::json* box = NodeAt(*matchbox, "Box");
        ASSERT_NE(box, nullptr) << (*matchbox)["nodes"];
        EXPECT_EQ((*box)["collider"], enabled) << dump;
    }
    // Three bottles packed into one crate: three paths.
    const nlohmann::json* packing = CellOf(dumps[1], 1, 0);
    ASSERT_NE(packing, nullptr);
    for (const char* bottle : {"Crate/Bottle#1", "Crate/Bottle#2", "Crate/Bottle#3/milk_bottle_cap"})
        EXPECT_NE(NodeAt(*packing, bottle), nullptr) << bottle << "\n" << (*packing)["nodes"];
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

// A model that gives way shrinks and fades: the merged cell's bee passes through half seen on
// its way out, and an undo brings it back with every colour it had (the fade put back too).
TEST(SimModels, ALeavingModelFadesAndAnUndoBringsItsColoursBack) {
    std::string script = "{\"wait\": 1.5}\n{\"dump\": \"models\"}\n{\"drag\": [[0, 0], [0, 1]]}\n{\"release\": true}\n";
    for (int i = 0; i < 30; ++i) script += "{\"wait\": 0.05}\n{\"dump\": \"models\"}\n";
    script += "{\"tap\": \"undo\"}\n{\"wait\": 0.5}\n{\"dump\": \"models\"}\n";
    const SimRun r = Sim(Level(true), script);
    ASSERT_EQ(r.code, 0) << r.out;
    std::vector<nlohmann::json> looks;
    for (const auto& rec : r.records)
        if (rec["type"] == "models") looks.push_back(rec);
    ASSERT_EQ(looks.size(), 32u) << r.out;
    // The bee's body: its second node, an opaque material ("#rrggbbaa").
    auto body = [](const nlohmann::json& look) {
        const nlohmann::json* bee = CellOf(look, 0, 1);
        return bee && bee->at("nodes").size() > 1 ? bee->at("nodes").at(1) : nlohmann::json();
    };
    ASSERT_EQ(body(looks.front()).value("color", ""), "#ffffffff");
    bool halfSeen = false;
    for (size_t i = 1; i + 1 < looks.size(); ++i) {
        const std::string color = body(looks[i]).value("color", "#ffffffff");
        const int alpha = std::stoi(color.substr(7, 2), nullptr, 16);
        halfSeen = halfSeen || (alpha > 0x10 && alpha < 0xf0);
    }
    EXPECT_TRUE(halfSeen) << "the leaving bee fades";
    const nlohmann::json* before = CellOf(looks.front(), 0, 1);
    const nlohmann::json* after = CellOf(looks.back(), 0, 1);
    ASSERT_TRUE(before && after);
    ASSERT_EQ(after->at("nodes").size(), before->at("nodes").size()) << "the undo shows the bee again";
    for (size_t n = 0; n < before->at("nodes").size(); ++n)
        EXPECT_EQ(after->at("nodes")[n].value("color", ""), before->at("nodes")[n].value("color", "")) << before->at("nodes")[n];
}

// The board shows what is live, in every shipped level along its winning line: once a merge's
// models have played out, no cell that takes no part shows a model, and every live cell of a
// number shows that number's model (the merged cell too). "modelScenes": false keeps the models
// as the level was built.
TEST(SimModels, AfterEveryMergeOnlyLiveCellsShowModelsAndEachNumberOneModel) {
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(MT_SOURCE_DIR) / "assets" / "levels")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++levels;
        std::ifstream levelFile(entry.path()), win(std::filesystem::path(MT_SOURCE_DIR) / "tests" / "sim" / (name + ".jsonl"));
        std::stringstream level, script;
        level << levelFile.rdbuf();
        // A look at the board after each merge has played out.
        for (std::string line; std::getline(win, line);)
            script << line << "\n" << (line.find("\"release\"") != std::string::npos ? "{\"wait\": 8}\n{\"dump\": true}\n" : "");
        const SimRun r = Sim(level.str(), script.str());
        ASSERT_EQ(r.code, 0) << r.out;
        int looks = 0;
        for (const auto& rec : r.records) {
            if (rec["type"] != "state") continue;
            ++looks;
            std::map<int, nlohmann::json> modelOf;
            for (const auto& c : rec["cells"]) {
                const std::string where = std::to_string(c[0].get<int>()) + "," + std::to_string(c[1].get<int>());
                if (c[3].get<bool>()) {
                    EXPECT_TRUE(c[6].is_null()) << "look " << looks << ": off cell " << where << " shows " << c[6];
                    continue;
                }
                const int id = c[2].get<int>();
                const auto [it, first] = modelOf.emplace(id, c[6]);
                EXPECT_TRUE(first || it->second == c[6])
                    << "look " << looks << ": cell " << where << " of " << id << " shows " << c[6] << ", another " << it->second;
            }
        }
        EXPECT_GE(looks, 2);
    }
    EXPECT_EQ(levels, 60);
}

// The milk shop's coin, thrown in its first start, lands on the shop's own floor inside its cell
// (the holder leaning the shop as in play) and fades there: in a small fixture and in every
// shipped level that has the shop, each shop of the board at once.
std::vector<std::pair<std::string, std::string>> ShopLevels() {
    std::vector<std::pair<std::string, std::string>> out = {
        {"fixture", R"({"board": ["1 1 2", "3 2 2"], "colors": ["#ff7381", "#e68422", "#e6cf00"],
                        "models": {"1": "TweenMilkShop", "2": "TweenMilkShop", "3": "TweenMilkShop"}})"}};
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(MT_SOURCE_DIR) / "assets" / "levels")) {
        std::ostringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        if (text.str().find("TweenMilkShop") != std::string::npos) out.emplace_back(entry.path().stem(), text.str());
    }
    std::sort(out.begin(), out.end());
    return out;
}

class ShopCoin : public testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(ShopCoin, LandsOnItsOwnFloorAndFades) {
    const std::string& text = GetParam().second;
    const nlohmann::json level = nlohmann::json::parse(text);
    const int rows = static_cast<int>(level["board"].size());
    std::istringstream firstRow(level["board"][0].get<std::string>());
    int cols = 0;
    for (std::string token; firstRow >> token;) ++cols;
    const double spacing = level.value("spacing", 2.0);
    // Which cells hold a shop, from the state record; then each plays its first start, and the
    // models are read every 3 frames from just before the throws (2.1 s in) until the fades end.
    const SimRun first = Sim(text, "{\"wait\": 1.5}\n{\"dump\": true}\n");
    std::string script = "{\"wait\": 1.5}\n";
    std::vector<std::pair<int, int>> shops;
    const nlohmann::json state = first.Last("state");
    for (const auto& c : state["cells"])
        if (c[6] == "TweenMilkShop" && c[3] == false) {
            shops.emplace_back(c[0].get<int>(), c[1].get<int>());
            script += "{\"model\": [" + c[0].dump() + ", " + c[1].dump() + "], \"play\": \"first\"}\n";
        }
    ASSERT_FALSE(shops.empty()) << first.out;
    script += "{\"wait\": 2.0}\n";
    for (int i = 0; i < 30; ++i) script += "{\"frames\": 3}\n{\"dump\": \"models\"}\n";
    const SimRun r = Sim(text, script);
    ASSERT_EQ(r.code, 0) << r.out;
    for (const auto& [row, col] : shops) {
        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
        const double cx = (col - (cols - 1) * 0.5) * spacing, cz = ((rows - 1) * 0.5 - row) * spacing;
        bool landed = false;
        std::string alpha;
        for (const auto& record : r.records) {
            if (record["type"] != "models") continue;
            const nlohmann::json* shop = CellOf(record, row, col);
            ASSERT_NE(shop, nullptr);
            const nlohmann::json* coin = NodeAt(*shop, "Coin");
            const nlohmann::json* floor = NodeAt(*shop, "Floor");
            ASSERT_TRUE(coin && floor);
            alpha = (*coin)["color"].get<std::string>().substr(7);
            if (landed || alpha == "ff") continue;
            // The first frame of its fade: it has just met something, and that is its floor.
            landed = true;
            const auto& at = (*coin)["position"];
            EXPECT_LT(std::abs(at[0].get<double>() - cx), spacing * 0.5) << at;
            EXPECT_LT(std::abs(at[2].get<double>() - cz), spacing * 0.5) << at;
            EXPECT_NEAR(at[1].get<double>(), (*floor)["position"][1].get<double>(), 0.12) << at;
        }
        EXPECT_TRUE(landed);
        EXPECT_EQ(alpha, "00");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShopCoin, testing::ValuesIn(ShopLevels()),
                         [](const testing::TestParamInfo<std::pair<std::string, std::string>>& p) { return p.param.first; });

TEST(SimModels, ABadModelCommandNamesTheLine) {
    const SimRun r = Sim(Level(true), "{\"wait\": 1.5}\n{\"model\": [0, 0], \"play\": \"dance\"}\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("script line 2: \"play\" needs \"touch\", \"enter\", \"rewind\", \"first\" or \"last\""), std::string::npos)
        << r.out;
}

}  // namespace
