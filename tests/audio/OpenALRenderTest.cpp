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

    // About half a second of a level: the music, a win and a touch, in real time because the
    // backend writes at the pace a sound card would play.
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
            for (int i = 0; i < 30; ++i) {
                engine.Step(test::kFrame);
                std::this_thread::sleep_for(std::chrono::milliseconds(17));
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
