// The merge's pace in the sim: a level's merge.maxDuration caps a long merge from the lift, a
// stroke drawn while a merge runs joins its cells when it ends, and a level without the field
// keeps the slide-by-slide timing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "SimRun.h"

namespace {

using nlohmann::json;

// Ten 1s in a row, a 2 under the last; the 2s end beside a row of 3s.
const char* const kBoard = R"("board": ["1 1 1 1 1 1 1 1 1 1", "3 3 3 3 3 3 3 3 2 2"], "colors": ["#f25c54", "#f7b267", "#7bc950"])";
const char* const kTenOnes = R"({"drag": [[0,0],[0,1],[0,2],[0,3],[0,4],[0,5],[0,6],[0,7],[0,8],[0,9]]})";

std::vector<json> Records(const std::string& log) {
    std::vector<json> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        json r = json::parse(line, nullptr, false);
        if (!r.is_discarded()) out.push_back(std::move(r));
    }
    return out;
}

struct SimRun {
    std::vector<json> records;
    // The lift: the first slide starts in its frame, with the first "merge" sound.
    double FirstMergeSound() const {
        for (const json& r : records)
            if (r["type"] == "sound" && r["name"] == "merge") return r["t"].get<double>();
        return -1;
    }
    const json* Event(const char* name, size_t nth = 0) const {
        for (const json& r : records)
            if (r["type"] == "event" && r["name"] == name && nth-- == 0) return &r;
        return nullptr;
    }
};

SimRun Play(const std::string& level, const std::string& script, const std::string& tag) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("mt_pace_" + std::to_string(getpid()) + "_" + tag + ".json");
    std::ofstream(file) << level;
    const levels::SimResult r = levels::PlayInSim(file.string(), script, tag);
    std::filesystem::remove(file);
    EXPECT_EQ(r.code, 0) << r.log;
    return {Records(r.log)};
}

TEST(SimMergePace, ALongMergeEndsWithinTheLevelsMaximumAndAStrokeDrawnMeanwhileJoinsAtItsEnd) {
    const std::string level = std::string("{") + kBoard + R"(, "merge": {"maxDuration": 1.5}})";
    // The 2s are pressed 0.1 s after the lift and drawn while the 1s still slide; the finger
    // stays down past the merge's end.
    const std::string script = std::string(R"({"wait": 1.5})") + "\n" + kTenOnes + "\n" + R"({"release": true}
{"wait": 0.1}
{"drag": [[0,9],[1,9],[1,8]]}
{"wait": 1.6}
{"dump": true}
{"release": true}
{"wait": 1.5}
)";
    const SimRun run = Play(level, script, "capped");
    const double lift = run.FirstMergeSound();
    const json* first = run.Event("SuccessfulMergeOccured");
    ASSERT_GT(lift, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["path"].size(), 10u);
    const double end = (*first)["t"].get<double>();
    EXPECT_LE(end - lift, 1.5 + 1e-6);
    // Evenly shortened: not far under the cap either.
    EXPECT_GE(end - lift, 1.3);

    // At the merge's end the stroke was taken in order: the 2s joined, the count right, the
    // finger still drawing; nothing of the stroke lost or joined twice.
    const json* state = nullptr;
    for (const json& r : run.records)
        if (r["type"] == "state") state = &r;
    ASSERT_NE(state, nullptr);
    EXPECT_EQ((*state)["currentId"], 2);
    EXPECT_EQ((*state)["remaining"], 0);
    EXPECT_EQ((*state)["path"], json::parse("[[0,9],[1,9],[1,8]]"));
    EXPECT_FALSE((*state)["gameOver"].get<bool>());
    // The lift merges the 2s.
    const json* second = run.Event("SuccessfulMergeOccured", 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((*second)["path"], json::parse("[[0,9],[1,9],[1,8]]"));
}

TEST(SimMergePace, AStrokeDrawnAndLiftedDuringAMergeMergesWhenItEnds) {
    const std::string level = std::string("{") + kBoard + R"(, "merge": {"maxDuration": 1.5}})";
    const std::string script = std::string(R"({"wait": 1.5})") + "\n" + kTenOnes + "\n" + R"({"release": true}
{"wait": 0.1}
{"drag": [[0,9],[1,9],[1,8]]}
{"release": true}
{"wait": 3}
)";
    const SimRun run = Play(level, script, "lifted");
    const json* first = run.Event("SuccessfulMergeOccured");
    const json* second = run.Event("SuccessfulMergeOccured", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((*second)["path"], json::parse("[[0,9],[1,9],[1,8]]"));
    // Its slides start in the frame after the first merge ends, at the latest.
    double nextSlide = -1;
    for (const json& r : run.records)
        if (r["type"] == "sound" && r["name"] == "merge" && r["t"].get<double>() >= (*first)["t"].get<double>()) {
            nextSlide = r["t"].get<double>();
            break;
        }
    EXPECT_LE(nextSlide - (*first)["t"].get<double>(), 1.0 / 60 + 1e-3);
    EXPECT_EQ(run.Event("LevelFailed"), nullptr);
}

TEST(SimMergePace, ALevelWithoutTheMaximumSlidesEachStepForItsFullTime) {
    const std::string level = std::string("{") + kBoard + "}";
    const std::string script = std::string(R"({"wait": 1.5})") + "\n" + kTenOnes + "\n" + R"({"release": true}
{"wait": 5}
)";
    const SimRun run = Play(level, script, "plain");
    const double lift = run.FirstMergeSound();
    const json* first = run.Event("SuccessfulMergeOccured");
    ASSERT_NE(first, nullptr);
    // Nine slides of 0.5 s, one after the other, and the merged cell's step at once.
    std::vector<double> slides;
    for (const json& r : run.records)
        if (r["type"] == "sound" && r["name"] == "merge") slides.push_back(r["t"].get<double>());
    ASSERT_EQ(slides.size(), 9u);
    for (size_t i = 1; i < slides.size(); ++i) EXPECT_NEAR(slides[i] - slides[i - 1], 0.5, 1e-3) << i;
    EXPECT_NEAR((*first)["t"].get<double>() - lift, 4.5, 1e-3);
}

}  // namespace
