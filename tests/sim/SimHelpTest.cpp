// Hint and undo through the sim, in process: the hint's path, drawn again and again, wins every
// shipped level; an undo puts back the state and the models' read-out taken before the press.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/SimOptions.h"
#include "app/SimRecords.h"
#include "app/SimScript.h"

namespace {

using nlohmann::json;

const std::filesystem::path kSource = MT_SOURCE_DIR;

std::string DataDir() {
    const char* data = std::getenv("MT_DATA");
    return data && *data ? data : (std::filesystem::path(MT_APP_PATH).parent_path() / "data").string();
}

// One sim run, command by command, with the records each command wrote.
class Session {
public:
    Session(const std::string& level, int hints) {
        _options.assetsDir = DataDir();
        _options.level = level;
        _options.hints = hints;
        _sim = std::make_unique<SimScript>(_options, _log);
        std::string error;
        _ready = _sim->Setup(error);
        EXPECT_TRUE(_ready) << error;
    }

    std::vector<json> Run(const json& cmd) {
        const size_t from = _out.str().size();
        std::string error;
        EXPECT_TRUE(_sim->Run(cmd, error)) << cmd.dump() << ": " << error;
        std::vector<json> records;
        std::istringstream lines(_out.str().substr(from));
        for (std::string line; std::getline(lines, line);) {
            json r = json::parse(line);
            r.erase("t");
            records.push_back(std::move(r));
        }
        return records;
    }

    // The first record of that type the command wrote; null when none.
    json RunFor(const json& cmd, const std::string& type) {
        for (json& r : Run(cmd))
            if (r["type"] == type) return r;
        return nullptr;
    }

    json State() { return Comparable(RunFor({{"dump", true}}, "state")); }
    // Runs frames up to a whole number of seconds since `since`, so that what loops for ever
    // (wings, spits, pulses, each a whole number of loops a second) is where it was then.
    void AlignTo(double since) {
        const double now = _sim ? Now() : since;
        const long frames = std::lround((now - since) * 60.0);
        if (frames % 60) Run({{"frames", 60 - frames % 60}});
    }
    double Now() {
        std::string error;
        const size_t from = _out.str().size();
        _sim->Run({{"dump", true}}, error);
        return json::parse(_out.str().substr(from))["t"].get<double>();
    }
    json Models() { return RunFor({{"dump", "models"}}, "models"); }
    bool AnyScenePlaying() {
        const json models = Models();  // a loop over a temporary's part would outlive it
        for (const json& cell : models["cells"])
            for (const auto& [scene, playing] : cell["playing"].items())
                if (playing.get<bool>()) return true;
        return false;
    }
    bool Logged(const std::vector<json>& records, const std::string& event) {
        for (const json& r : records)
            if (r["type"] == "event" && r["name"] == event) return true;
        return false;
    }
    const std::string& Text() {
        _text = _out.str();
        return _text;
    }

private:
    // The in-game panel pulses for as long as it shows (about its centre): it is compared by its
    // centre, everything else exactly.
    static json Comparable(json state) {
        for (json& part : state["ui"])
            if (part["name"] == "Connect Panel") {
                part["x"] = std::round(part["x"].get<double>() + part["w"].get<double>() / 2);
                part["y"] = std::round(part["y"].get<double>() + part["h"].get<double>() / 2);
                part.erase("w");
                part.erase("h");
            }
        return state;
    }

    SimOptions _options;
    std::ostringstream _out;
    EventLog _log{_out};
    std::unique_ptr<SimScript> _sim;
    bool _ready = false;
    std::string _text;
};

// Where two records first differ, for the failure message.
std::string FirstDifference(const json& a, const json& b) {
    const json patch = json::diff(a, b);
    if (patch.empty()) return "";
    const std::string at = patch[0]["path"];
    const json::json_pointer p(at);
    return at + ": " + (a.contains(p) ? a[p].dump() : "(none)") + " then, " + (b.contains(p) ? b[p].dump() : "(none)");
}

// The shipped levels in name order; under the sanitizers, where a playthrough is some forty
// times slower, every sixth stands for the rest.
std::vector<std::filesystem::path> ShippedLevels() {
#ifdef MT_SANITIZED
    constexpr size_t kStride = 6;
#else
    constexpr size_t kStride = 1;
#endif
    std::vector<std::filesystem::path> all, out;
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "assets" / "levels"))
        if (entry.path().extension() == ".json") all.push_back(entry.path());
    std::sort(all.begin(), all.end());
    for (size_t i = 0; i < all.size(); i += kStride) out.push_back(all[i]);
    return out;
}

json Drag(const json& path) { return {{"drag", path}}; }
const json kRelease = {{"release", true}};
json Wait(double s) { return {{"wait", s}}; }

TEST(SimHint, DrawingEachHintWinsEveryShippedLevel) {
    const std::vector<std::filesystem::path> levels = ShippedLevels();
    for (const std::filesystem::path& level : levels) {
        SCOPED_TRACE(level.filename().string());
        Session sim(level.string(), 99);
        sim.Run(Wait(1.5));
        bool won = false;
        for (int merge = 0; merge < 60 && !won; ++merge) {
            const json hint = sim.RunFor({{"tap", "hint"}}, "hint");
            ASSERT_TRUE(hint.is_object()) << "no hint answered";
            ASSERT_TRUE(hint["path"].is_array()) << hint.dump();
            std::vector<json> records = sim.Run(Drag(hint["path"]));
            for (const json& r : sim.Run(kRelease)) records.push_back(r);
            // A merge ends within its 1.2 s; the next hint waits for it anyway.
            for (const json& r : sim.Run(Wait(1.3))) records.push_back(r);
            ASSERT_FALSE(sim.Logged(records, "LevelFailed"));
            won = sim.Logged(records, "SuccessfullyLevelFinished");
        }
        EXPECT_TRUE(won);
    }
    EXPECT_GE(levels.size(), 8u);
}

// The models the undone merge involved (the cells of the current id and the next, as the state
// before its press lists them), but for one with a scene still playing at the press: that scene
// goes on through the undo (some end in an idle loop). Elsewhere time goes on as usual. What
// loops for ever outside the scenes (wings, a spit) goes on too, and comes back to within a
// twentieth of where it was (its turns add up in floats).
json Involved(const json& models, const json& before, const json& state) {
    json out = json::array();
    const int id = state["currentId"];
    for (size_t i = 0; i < models["cells"].size() && i < before["cells"].size(); ++i) {
        const json& cell = before["cells"][i];
        bool playing = false, involved = false;
        for (const auto& [scene, on] : cell["playing"].items()) playing = playing || on.get<bool>();
        for (const json& c : state["cells"])
            if (c[0] == cell["cell"][0] && c[1] == cell["cell"][1])
                involved = !c[3].get<bool>() && (c[2] == id || c[2] == id + 1);
        if (involved && !playing) out.push_back(models["cells"][i]);
    }
    return out;
}

bool Near(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= 0.05;
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!Near(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        for (const auto& [key, value] : a.items())
            if (!b.contains(key) || !Near(value, b[key])) return false;
        return true;
    }
    return a == b;
}

// Every model class of the shipped levels, through every scene a merge starts: each level is
// played along its hints to the last merge but one, and then undone merge by merge to its start.
TEST(SimUndo, EveryShippedLevelIsUndoneToItsStartExactly) {
    for (const std::filesystem::path& level : ShippedLevels()) {
        SCOPED_TRACE(level.filename().string());
        Session sim(level.string(), 99);
        sim.Run(Wait(1.5));
        std::vector<json> states, models;
        std::vector<double> times;
        for (;;) {
            // At rest: a scene still playing at the press plays on through the undo.
            for (int i = 0; i < 10 && sim.AnyScenePlaying(); ++i) sim.Run(Wait(1));
            const double now = sim.Now();
            const json state = sim.State(), model = sim.Models();
            const json hint = sim.RunFor({{"tap", "hint"}}, "hint");
            ASSERT_TRUE(hint["path"].is_array());
            // The last merge wins, and a won level takes nothing back.
            bool last = true;
            for (const json& c : state["cells"])
                if (!c[3].get<bool>() && c[2].get<int>() > state["currentId"].get<int>()) last = false;
            if (last) break;
            times.push_back(now);
            states.push_back(state);
            models.push_back(model);
            sim.Run(Drag(hint["path"]));
            sim.Run(kRelease);
            // Long enough for what a scene threw to land and hide: a first scene throws up to
            // 2.1 s in, and nothing flies longer than 4 s.
            sim.Run(Wait(8));
        }
        ASSERT_FALSE(states.empty());
        for (size_t i = states.size(); i-- > 0;) {
            SCOPED_TRACE("undo of merge " + std::to_string(i));
            sim.Run({{"tap", "undo"}});
            sim.AlignTo(times[i]);
            json now = sim.State();
            // The hints taken stay taken.
            now["hintsLeft"] = states[i]["hintsLeft"];
            EXPECT_EQ(now, states[i]);
            const json modelsNow = Involved(sim.Models(), models[i], states[i]);
            const json modelsThen = Involved(models[i], models[i], states[i]);
            EXPECT_FALSE(modelsThen.empty());
            EXPECT_TRUE(Near(modelsNow, modelsThen)) << FirstDifference(modelsThen, modelsNow);
        }
    }
}

// Each hint shown and each undo costs the win a star: none, one, and a hint with an undo.
TEST(SimHelp, HintsAndUndosCountAsHelpForTheStars) {
    const std::string level = (kSource / "assets" / "levels" / "level05.json").string();
    std::vector<json> line;  // the hints' line, drawn without asking in the runs below
    {
        Session sim(level, 99);
        sim.Run(Wait(1.5));
        for (bool won = false; !won && line.size() < 20;) {
            line.push_back(sim.RunFor({{"tap", "hint"}}, "hint")["path"]);
            sim.Run(Drag(line.back()));
            sim.Run(kRelease);
            for (const json& r : sim.Run(Wait(3))) won = won || (r["type"] == "event" && r["name"] == "SuccessfullyLevelFinished");
        }
    }
    struct Case {
        const char* name;
        bool hint, undo;
        int stars;
    };
    for (const Case& c : {Case{"no help", false, false, 3}, Case{"a hint", true, false, 2}, Case{"a hint and an undo", true, true, 1}}) {
        SCOPED_TRACE(c.name);
        Session sim(level, 3);
        sim.Run(Wait(1.5));
        if (c.hint) sim.Run({{"tap", "hint"}});
        if (c.undo) {
            sim.Run(Drag(line[0]));
            sim.Run(kRelease);
            sim.Run(Wait(3));
            sim.Run({{"tap", "undo"}});
        }
        for (const json& path : line) {
            sim.Run(Drag(path));
            sim.Run(kRelease);
            sim.Run(Wait(3));
        }
        EXPECT_EQ(sim.RunFor({{"dump", "progress"}}, "progress")["stars"], json({{"1", c.stars}}));
    }
}

// A board that can be lost at once: joining [0, 1] into [0, 0] leaves the new 2 with no 2 beside it.
std::string Fixture(const std::string& name, bool instant) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / (name + ".json");
    json level = {{"board", {"1 1 2 2", "3 3 3 3"}},
                  {"colors", {"#f25c54", "#f7b267", "#7bc950"}},
                  {"isInstantGameOver", instant},
                  {"models", {{"1", "TweenBee"}, {"2", "TweenFlowerBee"}, {"3", "TweenTree"}}}};
    std::ofstream(file) << level.dump();
    return file.string();
}

const json kRight = json::array({json::array({0, 0}), json::array({0, 1})});
const json kDeadEnd = json::array({json::array({0, 1}), json::array({0, 0})});
const json kSecond = json::array({json::array({0, 1}), json::array({0, 2}), json::array({0, 3})});

// A hint on a board that can no longer be won says so, and costs no hint; one above the
// solver's cap says so within the tap; the budget runs out and the button then does nothing.
TEST(SimHint, SaysLostOrTooLargeAndKeepsToItsBudget) {
    {
        Session sim(Fixture("hint-lost", false), 2);
        sim.Run(Wait(1.5));
        sim.Run(Drag(kDeadEnd));
        sim.Run(kRelease);
        sim.Run(Wait(3));
        const json hint = sim.RunFor({{"tap", "hint"}}, "hint");
        EXPECT_EQ(hint, json({{"type", "hint"}, {"path", nullptr}, {"reason", "lost"}}));
        EXPECT_EQ(sim.State()["hintsLeft"], 2);
        // Undo, and the hint knows the way again: two hints, then none is left.
        sim.Run({{"tap", "undo"}});
        for (int left = 1; left >= 0; --left) {
            EXPECT_TRUE(sim.RunFor({{"tap", "hint"}}, "hint")["path"].is_array());
            EXPECT_EQ(sim.State()["hintsLeft"], left);
        }
        EXPECT_TRUE(sim.RunFor({{"tap", "hint"}}, "hint").is_null());
    }
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "hint-eight.json";
    json level = {{"board", json::array()}, {"colors", json::array()}};
    for (int r = 0; r < 8; ++r) {
        std::string row;
        for (int c = 0; c < 8; ++c) row += (c ? " " : "") + std::to_string(r + 1);
        level["board"].push_back(row);
        level["colors"].push_back("#" + std::string(1, "12345678"[r]) + "05070");
    }
    std::ofstream(file) << level.dump();
    Session sim(file.string(), 3);
    sim.Run(Wait(1.5));
    const json hint = sim.RunFor({{"tap", "hint"}}, "hint");
    EXPECT_EQ(hint, json({{"type", "hint"}, {"path", nullptr}, {"reason", "too large"}}));
    EXPECT_EQ(sim.State()["hintsLeft"], 3);
}

struct UndoCase {
    const char* name;
    bool instant;
    // The merges to draw; each one's state and models are taken before its press.
    std::vector<json> merges;
    double after;          // seconds from the last lift to the undos
    bool failsAtNextLift;  // a dead end that plays on fails at the next lift without a join
    bool failed;           // the level is lost when the undos start
};

class SimUndo : public testing::TestWithParam<UndoCase> {};

TEST_P(SimUndo, EachUndoPutsBackTheBoardAndModelsBeforeItsPress) {
    const UndoCase& c = GetParam();
    Session sim(Fixture(std::string("undo-") + c.name, c.instant), 3);
    sim.Run(Wait(1.5));
    std::vector<json> states, models;
    std::vector<double> times;
    for (const json& merge : c.merges) {
        times.push_back(sim.Now());
        states.push_back(sim.State());
        models.push_back(sim.Models());
        sim.Run(Drag(merge));
        sim.Run(kRelease);
        sim.Run(Wait(&merge == &c.merges.back() ? c.after : 3));
    }
    if (c.failsAtNextLift) {
        sim.Run({{"press", {0, 2}}});
        sim.Run(kRelease);
        sim.Run(Wait(1));
    }
    EXPECT_EQ(sim.State()["gameOver"], c.failed);
    for (size_t i = c.merges.size(); i-- > 0;) {
        SCOPED_TRACE("undo of merge " + std::to_string(i));
        const std::vector<json> records = sim.Run({{"tap", "undo"}});
        // Nothing of the merge is sent again; the undo is an analytics event of its own.
        int undos = 0;
        for (const json& r : records) {
            EXPECT_NE(r["type"], "event") << r.dump();
            undos += r["type"] == "analytics" && r["event"] == "undo";
        }
        EXPECT_EQ(undos, 1);
        sim.AlignTo(times[i]);
        EXPECT_EQ(sim.State(), states[i]);
        EXPECT_EQ(sim.Models(), models[i]);
    }
    EXPECT_FALSE(sim.State()["canUndo"].get<bool>());
    // And play goes on from there: the level is still won.
    std::vector<json> records = sim.Run(Drag(kRight));
    for (const json& r : sim.Run(kRelease)) records.push_back(r);
    for (const json& r : sim.Run(Wait(3))) records.push_back(r);
    EXPECT_TRUE(sim.Logged(records, "SuccessfulMergeOccured"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimUndo,
    testing::Values(UndoCase{"merge", true, {kRight}, 3, false, false},
                    UndoCase{"merge-still-running", true, {kRight}, 0.2, false, false},
                    UndoCase{"losing-merge-instant", true, {kDeadEnd}, 3, false, true},
                    UndoCase{"losing-merge-plays-on", false, {kDeadEnd}, 3, false, false},
                    UndoCase{"losing-merge-plays-on-then-fails", false, {kDeadEnd}, 3, true, true},
                    UndoCase{"two-merges-in-turn", true, {kRight, kSecond}, 3, false, false}),
    [](const testing::TestParamInfo<UndoCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

}  // namespace
