// Real sound through OpenAL Soft: its file-writing backend stands in for a sound card and writes
// what would be heard to a WAV file, which is measured here.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "../core/TestEngine.h"
#include "../storage/TempFolder.h"
#include "audio/SoundController.h"
#include "content/AudioContent.h"
#include "platform/audio/Audio.h"
#include "platform/audio/OpenALAudioDevice.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Preferences.h"

namespace {

using namespace mt;

struct Level {
    double peak = 0;
    double rms = 0;
    float seconds = 0;
};

Level Measure(const std::string& path) {
    Level level;
    const auto clip = AudioClip::Load(path);
    if (!clip) return level;
    double sum = 0;
    for (int16_t s : clip->samples()) {
        const double v = s / 32768.0;
        level.peak = std::max(level.peak, std::fabs(v));
        sum += v * v;
    }
    level.rms = std::sqrt(sum / static_cast<double>(clip->samples().size()));
    level.seconds = clip->length();
    return level;
}

// Seconds of sound the backend has written so far, from the file's size and the format in its
// header (a plain or an extensible WAV header; either is under 80 bytes).
float WrittenSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[36] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return 0;
    const unsigned channels = h[22] | h[23] << 8;
    const unsigned rate = h[24] | h[25] << 8 | h[26] << 16 | static_cast<unsigned>(h[27]) << 24;
    const unsigned bits = h[34] | h[35] << 8;
    const double perSecond = static_cast<double>(rate) * channels * bits / 8;
    if (perSecond <= 0) return 0;
    in.seekg(0, std::ios::end);
    return static_cast<float>((static_cast<double>(in.tellg()) - 80) / perSecond);
}

class OpenALRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // OpenAL Soft reads these once, at its first use in the process.
        const std::string conf = folder.File("alsoft.conf");
        std::ofstream(conf) << "[wave]\nfile = " << Output() << "\n";
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
    void TearDown() override {
        Audio::SetDevice(nullptr);
        Preferences::UseMemory();
    }
    std::string Output() const { return folder.File("out.wav"); }

    // About half a second of a level: the music, a win and a touch. The backend writes at the
    // pace a sound card would play, and slower on a busy machine: frames run until half a
    // second more is written after the sounds start, however long that takes (up to 30 s).
    Level Render(bool switchesOn) {
        Preferences::UseMemory();
        if (!switchesOn) {
            Preferences::SetString("_IS_GAME_SOUND_ON", "False");
            Preferences::SetString("_IS_GAME_MUSIC_ON", "False");
        }
        std::unique_ptr<OpenALAudioDevice> device = OpenALAudioDevice::Open();
        if (!device) return {};
        Audio::SetDevice(std::move(device));
        {
            Engine engine;
            SceneManager& sm = SceneManager::Get();
            sm.SetBuildList({"boot", "level1"});
            sm.RegisterBuilder("boot", [](Scene& scene) { AddAudioControllers(scene, SoundFolder(MT_DEFAULT_DATA_DIR)); });
            sm.SetFallbackBuilder([](Scene&) {});
            sm.LoadSceneNow(0);
            sm.LoadScene(1);
            test::StepFrames(engine, 2);
            SoundController::PlaySound("level successful");
            SoundController::PlaySoundSetEntry("Touch");
            // Counted from what was written when the sounds started (setting up took its time).
            const float end = WrittenSeconds(Output()) + 0.5f;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (WrittenSeconds(Output()) < end && std::chrono::steady_clock::now() < deadline) {
                engine.Step(test::kFrame);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        Audio::SetDevice(nullptr);  // closing the device completes the file
        return Measure(Output());
    }

    test::TempFolder folder;
};

TEST_F(OpenALRenderTest, SoundIsHeardWithTheSwitchesOnAndSilenceWithThemOff) {
    const Level on = Render(true);
    ASSERT_GT(on.seconds, 0.3f) << "OpenAL's file-writing backend did not open";
    EXPECT_GT(on.peak, 0.1);
    EXPECT_GT(on.rms, 0.01);
    const Level off = Render(false);
    ASSERT_GT(off.seconds, 0.3f);
    EXPECT_EQ(off.peak, 0.0);
    std::printf("rendered %.2f s on: peak %.3f rms %.4f; %.2f s off: peak %.3f rms %.4f\n", on.seconds, on.peak,
                on.rms, off.seconds, off.peak, off.rms);
}

}  // namespace
