// The sim command end to end: every shipped level is won by its script, and bad input stops
// with a message naming the line or the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/LevelCode.h"
#include "content/LevelFile.h"

namespace {

// Level files and their scripts are read from the source tree, while the app runs on the folder
// DataDir names; with MT_DATA set the two may lie in different places.
const std::filesystem::path kSource = MT_SOURCE_DIR;

// An MT_DATA that is set but empty counts as unset, so the folder "data" beside the app is used
// then too.
std::string DataDir() {
    const char* data = std::getenv("MT_DATA");
    return data && *data ? data : (std::filesystem::path(MT_APP_PATH).parent_path() / "data").string();
}

// The code starts at -1, which no test here expects, so a command that never started cannot pass
// for one that ended with 0, 1 or 2.
struct Result {
    int code = -1;
    std::string out;  // standard output and error together
};

// Runs the built app's sim command through the shell and waits for it to end. The shell splits the
// arguments, so a caller may add a redirection such as "< /dev/null". The assets option stands
// before them, which lets a case name an assets folder of its own later on the line.
Result Sim(const std::string& args) {
    const std::string command = std::string(MT_APP_PATH) + " sim --assets " + DataDir() + " " + args + " 2>&1";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    // The output is read to its end before the pipe is closed: a child with more to say than the
    // pipe holds would otherwise be stuck writing.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself; an ending that is no normal exit
    // becomes -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Pairs each level with the script of the same stem, so level01.json is played by
// tests/sim/level01.jsonl and a new level needs its script beside the others.
TEST(SimLevels, EveryShippedLevelIsWonByItsScript) {
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "assets" / "levels")) {
        if (entry.path().extension() != ".json") continue;
        ++levels;
        const std::filesystem::path script = kSource / "tests" / "sim" / (entry.path().stem().string() + ".jsonl");
        SCOPED_TRACE(entry.path().filename().string());
        // Straight strokes through the cells' centres: no step jumps over what a finger would cross.
        std::ostringstream text;
        text << std::ifstream(script).rdbuf();
        EXPECT_EQ(text.str().find("\"move\""), std::string::npos);
        const Result r = Sim("--level " + entry.path().string() + " --script " + script.string());
        EXPECT_EQ(r.code, 0) << r.out;
        // Exit code 0 tells only that the script ran through, as it also does in
        // ScriptedFailureIsLogged, where a line is dropped. The win is therefore read from the
        // events. The searched text has no spaces and a fixed key order, so it depends on the log
        // being written that way.
        EXPECT_NE(r.out.find("\"name\":\"SuccessfullyLevelFinished\""), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("\"name\":\"LevelFailed\""), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\"type\":\"sound\",\"name\":\"level successful\""), std::string::npos);
        // The state's gameOver flag is set by a win too: no LevelFailed was logged above.
        EXPECT_NE(r.out.find("\"gameOver\":true"), std::string::npos);
    }
    // Keeps the test from passing on a folder where the loop found few level files or none.
    EXPECT_GE(levels, 8);
}

// Every record but the scene's name: a level's code plays exactly as its file.
std::string WithoutSceneNames(const std::string& log) {
    // Scene records are dropped whole, their index included. Every other line keeps its place and
    // gets its newline back, so the comparison still sees a changed order.
    std::istringstream in(log);
    std::string out, line;
    while (std::getline(in, line))
        if (line.find("\"type\":\"scene\"") == std::string::npos) out += line + "\n";
    return out;
}

// Plays each level twice with the same script, once from its file and once from the code encoded
// from that file, and compares the two logs.
TEST(SimLevels, EveryShippedLevelPlaysTheSameFromItsCode) {
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "assets" / "levels")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        LevelData level;
        std::string code, error;
        ASSERT_TRUE(LevelFile::Load(entry.path().string(), level, error)) << error;
        ASSERT_TRUE(LevelCode::Encode(level, code, error)) << error;
        const std::string script = " --script " + (kSource / "tests" / "sim" / (entry.path().stem().string() + ".jsonl")).string();
        const Result file = Sim("--level " + entry.path().string() + script);
        const Result fromCode = Sim("--level-code " + code + script);
        // The code's run is first shown to have won; otherwise two runs that failed in the same
        // way would compare as equal.
        EXPECT_EQ(fromCode.code, 0) << fromCode.out;
        EXPECT_NE(fromCode.out.find("\"type\":\"state\""), std::string::npos);
        EXPECT_NE(fromCode.out.find("\"name\":\"SuccessfullyLevelFinished\""), std::string::npos);
        // The logs are compared as text, so the records must agree to the last digit. This holds
        // only while a run depends on nothing but its level and script.
        EXPECT_EQ(WithoutSceneNames(fromCode.out), WithoutSceneNames(file.out));
    }
}

// Takes one level through encode and decode, then spoils the code and expects both the level
// command and the sim to refuse it.
TEST(SimLevels, LevelCommandEncodesDecodesAndRefusesABadCode) {
    const std::string app = MT_APP_PATH;
    // Sim always puts in the sim command and its assets option, so the level command needs a
    // runner of its own. With no pipe the status is -1, which does not count as a normal exit, and
    // the code stays -1.
    auto run = [](const std::string& command) {
        Result r;
        FILE* pipe = popen((command + " 2>&1").c_str(), "r");
        char buffer[4096];
        for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
        const int status = pipe ? pclose(pipe) : -1;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    };
    const Result encoded = run(app + " level encode " + (kSource / "assets" / "levels" / "level01.json").string());
    ASSERT_EQ(encoded.code, 0) << encoded.out;
    EXPECT_NE(encoded.out.find("level01.json: tutorial is not carried by a code"), std::string::npos) << encoded.out;
    std::istringstream lines(encoded.out);
    std::string code;
    for (std::string line; std::getline(lines, line);) code = line;  // the code, after the note
    const Result decoded = run(app + " level decode " + code);
    ASSERT_EQ(decoded.code, 0) << decoded.out;
    LevelData level;
    std::string error;
    // What decode prints must itself be a level file the loader accepts, with nothing else mixed
    // in, since standard error is in the same text.
    EXPECT_TRUE(LevelFile::Parse(decoded.out, "decoded", level, error)) << error << "\n" << decoded.out;
    EXPECT_EQ(level.rows, 3);

    // Changes the last character and keeps the length: a final A becomes B, anything else becomes
    // A, so the damaged code differs from the good one whatever it ends in.
    const std::string damaged = code.substr(0, code.size() - 1) + (code.back() == 'A' ? "B" : "A");
    const Result refused = run(app + " level decode " + damaged);
    EXPECT_EQ(refused.code, 2);
    // Compared whole rather than searched, so the refusal has to be this one line and nothing
    // more.
    EXPECT_EQ(refused.out, "merge-trail level decode: level code: checksum: does not match, the code is damaged (a "
                           "character changed, lost or added)\n");
    const Result sim = Sim("--level-code " + damaged + " --script /dev/null");
    EXPECT_EQ(sim.code, 2);
    EXPECT_NE(sim.out.find("merge-trail sim: level code: checksum: does not match"), std::string::npos) << sim.out;
    // The undamaged code is used here, so the complaint can only come from naming a level both by
    // file and by code.
    EXPECT_NE(Sim("--level x.json --level-code " + code).out.find("give one"), std::string::npos);
}

TEST(SimLevels, PlayersDataFolderCarriesProgressToTheNextRun) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("mt_sim_player_" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left. The folder is not made again
    // here: the first run has to create it.
    std::filesystem::remove_all(folder);
    const std::filesystem::path script = folder.string() + ".jsonl";
    {
        // The inner block closes the script before the app reads it; left open, its last lines
        // could still be in the buffer.
        std::ifstream win(kSource / "tests/sim/level01.jsonl");
        std::ofstream out(script);
        out << win.rdbuf() << "{\"wait\": 1}\n{\"tap\": \"next\"}\n{\"wait\": 1}\n";
    }
    // First run: the shipped scene list from the start, won, on to level 2.
    const Result first = Sim("--data-dir " + folder.string() + " --script " + script.string());
    EXPECT_EQ(first.code, 0) << first.out;
    EXPECT_NE(first.out.find("\"type\":\"scene\",\"index\":2"), std::string::npos) << first.out;
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json"));
    // Second run on the same folder: the boot scene opens level 2 after its second.
    const std::filesystem::path wait = folder.string() + "-wait.jsonl";
    // The unnamed stream closes at the end of this statement, so the file is complete when the
    // next run opens it.
    std::ofstream(wait) << "{\"wait\": 1.5}\n";
    const Result second = Sim("--data-dir " + folder.string() + " --script " + wait.string());
    EXPECT_EQ(second.code, 0) << second.out;
    EXPECT_NE(second.out.find("\"type\":\"scene\",\"index\":2"), std::string::npos) << second.out;
    // Finding scene 2 is not enough: a run that started over and moved on would log it too, so
    // scene 1 must be absent.
    EXPECT_EQ(second.out.find("\"type\":\"scene\",\"index\":1"), std::string::npos) << second.out;
    // Without the folder nothing is kept: each run starts at level 1.
    const Result fresh = Sim("--script " + wait.string());
    EXPECT_NE(fresh.out.find("\"type\":\"scene\",\"index\":1"), std::string::npos) << fresh.out;
    // The checks above are all EXPECTs, which do not leave the test, so the clean-up is reached
    // even after a failure.
    std::filesystem::remove_all(folder);
    std::filesystem::remove(script);
    std::filesystem::remove(wait);
}

// Straight strokes through the cells' centres, on the reference portrait and a wide landscape
// (one test each, so they run side by side).
class WholeBuild : public testing::TestWithParam<const char*> {};

// Joins the scripts of all levels into one, in the order build.json lists them, and plays it in a
// single run to see which scenes open.
TEST_P(WholeBuild, WonInOrderItWrapsToTheLevelToRepeatFrom) {
    const std::string size = GetParam();
    // Parsed without exceptions: a missing or broken file gives a value that is no object, which
    // the next line stops at.
    const nlohmann::json build = nlohmann::json::parse(std::ifstream(DataDir() + "/build.json"), nullptr, false);
    ASSERT_TRUE(build.is_object());
    const std::vector<std::string> scenes = build["scenes"];
    const int repeatFrom = build.value("LevelToRepeatFrom", 1);
    const std::filesystem::path script = std::filesystem::temp_directory_path() / ("mt_sim_whole_build_" + std::to_string(getpid()) + "_" + size + ".jsonl");
    {
        std::ofstream out(script);
        // Starts at 1 because scene 0 is the boot scene, which has no script. Each level's script
        // is followed by a tap on "next", so the last tap is the one that wraps.
        for (size_t i = 1; i < scenes.size(); ++i)
            out << std::ifstream(kSource / "tests/sim" / (scenes[i] + ".jsonl")).rdbuf()
                << "{\"wait\": 1}\n{\"tap\": \"next\"}\n{\"wait\": 0.5}\n";
    }
    {
        const Result r = Sim("--size " + size + " --script " + script.string());
        // Removed before the ASSERT, which would leave the test and the file behind.
        std::filesystem::remove(script);
        ASSERT_EQ(r.code, 0) << r.out;
        // The scenes opened, in order: boot, every level, then the wrap.
        std::vector<int> opened;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            // Standard error is mixed into the output, so a line that is not JSON is skipped
            // instead of ending the test.
            const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
            if (!record.is_object()) continue;
            if (record.value("type", "") == "scene") opened.push_back(record["index"]);
            if (record.value("type", "") == "event" && record.value("name", "") == "LevelFailed") ADD_FAILURE() << line;
        }
        std::vector<int> expected;
        // With nine scenes and a repeat from 1 the list is 0 to 8 and then 1. The match is exact,
        // so a scene opened twice or left out fails.
        for (int i = 0; i < static_cast<int>(scenes.size()); ++i) expected.push_back(i);
        expected.push_back(repeatFrom);
        EXPECT_EQ(opened, expected) << r.out;
        // The shown number keeps rising: the wrapped level reports itself as one past the last.
        const std::string id = std::to_string(scenes.size());
        // The scene count includes the boot scene, so it equals the last level's number plus one:
        // nine scenes hold eight levels, and the wrapped one reports "0009". The padding assumes
        // at most four digits.
        EXPECT_NE(r.out.find("\"status\":\"start\",\"id\":\"" + std::string(4 - id.size(), '0') + id + "\""),
                  std::string::npos);
    }
}

// The size serves as the test's name as well, so it must hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, WholeBuild, testing::Values("1080x1920", "2532x1170"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

TEST(SimLevels, ScriptedFailureIsLogged) {
    const std::filesystem::path script = std::filesystem::temp_directory_path() / ("mt_sim_fail_" + std::to_string(getpid()) + ".jsonl");
    std::ofstream(script) << "{\"wait\": 1.5}\n{\"drag\": [[0, 0], [0, 1]]}\n{\"release\": true}\n{\"wait\": 1}\n"
                             "{\"press\": [1, 0]}\n{\"move\": [2, 1]}\n{\"release\": true}\n{\"frames\": 2}\n";
    // A stroke that comes to nothing is play, not a script error, hence code 0; only the events
    // tell what became of it.
    const Result r = Sim("--level " + (kSource / "assets/levels/level01.json").string() + " --script " + script.string());
    EXPECT_EQ(r.code, 0) << r.out;
    // Group 2 lifted with only its first cell pressed: the line goes, no merge, nothing lost.
    EXPECT_NE(r.out.find("\"name\":\"LinesDestroyed\""), std::string::npos) << r.out;
    std::filesystem::remove(script);
}

TEST(SimLevels, BadInputNamesTheLineOrTheFile) {
    const std::filesystem::path script = std::filesystem::temp_directory_path() / ("mt_sim_bad_" + std::to_string(getpid()) + ".jsonl");
    std::ofstream(script) << "{\"wait\": 0.1}\n\n{\"jump\": 1}\n";
    const std::string level = (kSource / "assets/levels/level01.json").string();
    // An assets folder of links to the real data, except for models, which is a real folder so
    // that a broken prefab can be put in it without touching the shipped one.
    const std::filesystem::path assets = std::filesystem::temp_directory_path() / ("mt_sim_assets_" + std::to_string(getpid()));
    std::filesystem::create_directories(assets / "models");
    for (const char* part : {"build.json", "fonts", "levels", "sounds", "sprites"})
        std::filesystem::create_symlink(std::filesystem::path(DataDir()) / part, assets / part);
    // Valid JSON but without a root, so the complaint is about the content. The case expects code
    // 0: the broken prefab is reported and the run still goes through.
    std::ofstream(assets / "models" / "TweenBee.json") << "{}";
    std::ofstream(assets / "wait.jsonl") << "{\"wait\": 1.5}\n";
    struct Case {
        std::string args;
        std::string message;
        int code = 2;
    };
    // Code 2 stands for input refused. The event log on /dev/full gives 1 instead, as that device
    // opens normally and fails only when written to.
    const Case cases[] = {
        {"--level " + level + " --script " + script.string(), "script line 3: unknown command \"jump\""},
        {"--level /nonexistent.json", "/nonexistent.json: cannot be read"},
        {"--seed many", "--seed needs a whole number"},
        {"--speed 2", "unknown option \"--speed\""},
        {"--screenshot x.png --after inf", "--after needs seconds (0 to 3600)"},
        {"--script " + std::filesystem::temp_directory_path().string(), "is a folder, not a script"},
        {"--level " + level + " --events /dev/full", "/dev/full: the event log could not be written", 1},
        // Prefabs come from the assets folder given too: here one whose bee is broken.
        {"--assets " + assets.string() + " --level " + level + " --script " + (assets / "wait.jsonl").string(),
         "models/TweenBee.json: root: missing", 0},
    };
    // Numbers that would wrap or run for ever, and nesting, are refused by line.
    const std::pair<const char*, const char*> hostile[] = {
        {"{\"wait\": 1e300}", "script line 1: \"wait\" needs seconds (0 to 3600)"},
        {"{\"frames\": 4294967297}", "script line 1: \"frames\" needs a whole number (0 to 216000)"},
        {"{\"press\": [4294967296, 0]}", "script line 1: no cell at [4294967296,0] in this scene"},
        {"{\"pointer\": [1e39, 0], \"down\": true}", "script line 1: \"pointer\" needs [x, y]"},
        {"[[[[[[[[[[[[1]]]]]]]]]]]]", "script line 1: nested deeper than 8 levels (line 1, column 9)"},
    };
    for (const Case& c : cases) {
        // An empty standard input, so that a command that reads it finds its end at once instead
        // of waiting on the test's own.
        const Result r = Sim(c.args + " < /dev/null");
        EXPECT_EQ(r.code, c.code) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
    // Comes after the cases, since it overwrites the script the first of them needs. Cut to 32
    // bits, 4294967297 would be 1 frame and 4294967296 row 0, both good input, and 1e39 is beyond
    // a float, so the range has to be checked before any narrowing. In the nested line the ninth
    // bracket, at column 9, is the first one too deep.
    for (const auto& [line, message] : hostile) {
        std::ofstream(script) << line << "\n";
        const Result r = Sim("--level " + level + " --script " + script.string());
        EXPECT_EQ(r.code, 2) << line;
        EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
    }
    std::filesystem::remove(script);
    // Deletes the links themselves, not the data they point to.
    std::filesystem::remove_all(assets);
}

}  // namespace

// The state record lists the interface's buttons and panels with their screen rectangles; on
// every shape no cell centre of the shipped first level lies under one.
TEST(SimLevels, StateRecordListsTheInterfaceAroundTheBoard) {
    const std::filesystem::path script = std::filesystem::temp_directory_path() / ("mt_sim_ui_" + std::to_string(getpid()) + ".jsonl");
    std::ofstream(script) << "{\"wait\": 1.6}\n{\"dump\": true}\n";
    for (const char* size : {"1080x1920", "1920x1080", "2048x1536"}) {
        SCOPED_TRACE(size);
        const Result r = Sim("--level " + (kSource / "assets/levels/level01.json").string() + " --script " + script.string() +
                             " --size " + size);
        ASSERT_EQ(r.code, 0) << r.out;
        nlohmann::json state;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            if (line.find("\"type\":\"state\"") != std::string::npos) state = nlohmann::json::parse(line);
        // With no state record in the output the value is still null, which contains nothing, so
        // the test stops here with the log.
        ASSERT_TRUE(state.contains("ui")) << r.out;
        std::set<std::string> names;
        for (const auto& part : state["ui"]) names.insert(part["name"].get<std::string>());
        for (const char* name : {"Level Label", "Connect Panel", "Restart", "Sound", "Music"})
            EXPECT_TRUE(names.count(name)) << name;
        EXPECT_FALSE(names.count("Skip")) << "waiting off screen on a first attempt";
        for (const auto& cell : state["cells"]) {
            // A cell is a list: row and column come first, and entries 4 and 5 are its centre in
            // the same screen units as the interface's rectangles.
            const double x = cell[4].get<double>(), y = cell[5].get<double>();
            for (const auto& part : state["ui"]) {
                const double px = part["x"], py = part["y"], pw = part["w"], ph = part["h"];
                // The edges count as covered: for a part at x 100 with width 50, a centre at 150
                // is still under it if its height matches too.
                EXPECT_FALSE(x >= px && x <= px + pw && y >= py && y <= py + ph)
                    << "cell " << cell[0] << "," << cell[1] << " under " << part["name"];
            }
        }
    }
    std::filesystem::remove(script);
}
